#!/usr/bin/env bash
# Runs a Windows program under Wine: ctest's emulator for the Windows build.
#   scripts/wine_run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is made once, in WINEPREFIX (default: wineprefix/ in the build folder
# of the program), with window management off, so a window needs no window manager.
# A persistent wineserver (scripts/wine_run.sh --server) spares every start the
# server's own start-up; without one Wine starts it as needed. Its desktop is started
# without a display: such a server can make no windows for its whole life. The
# real-window tests start theirs with --desktop, in a prefix of their own, on the X
# server DISPLAY names.
#   scripts/wine_run.sh --server | --desktop
set -euo pipefail

wine_loader() {
  if command -v wine64 >/dev/null 2>&1; then echo wine64
  elif [[ -x /usr/lib/wine/wine64 ]]; then echo /usr/lib/wine/wine64
  else echo wine
  fi
}

# The build folder: the nearest folder above the program that holds CMakeCache.txt.
build_folder() {
  local d
  d=$(cd "$(dirname "$1")" && pwd)
  while [[ $d != / && ! -f $d/CMakeCache.txt ]]; do d=$(dirname "$d"); done
  [[ $d == / ]] && d=$(cd "$(dirname "$1")" && pwd)
  echo "$d"
}

server=0
if [[ ${1:-} == --server || ${1:-} == --desktop ]]; then
  : "${WINEPREFIX:?$1 needs WINEPREFIX}"
  server=1
  desktop_display=
  if [[ $1 == --desktop ]]; then desktop_display=${DISPLAY:?--desktop needs DISPLAY}; fi
else
  [[ $# -ge 1 ]] || { echo "usage: scripts/wine_run.sh PROGRAM [ARGS...] | --server | --desktop" >&2; exit 2; }
  export WINEPREFIX=${WINEPREFIX:-$(build_folder "$1")/wineprefix}
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko installer prompts
loader=$(wine_loader)

# Made once; several tests starting at once wait for the first to finish it.
if [[ ! -f $WINEPREFIX/.diridodur-ready ]]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [[ ! -f $WINEPREFIX/.diridodur-ready ]]; then
      DISPLAY= wineboot -i >/dev/null 2>&1 || DISPLAY= "$loader" wineboot -i >/dev/null 2>&1
      DISPLAY= "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.diridodur-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

if ((server)); then
  wineserver -p 2>/dev/null || true  # to the background until wineserver -k; or already there
  # Wine's own services start with the first program and live as long as the server;
  # started here, they hold no caller's output open (a $(...) around a program would
  # wait for them to end).
  DISPLAY=$desktop_display "$loader" wineboot </dev/null >/dev/null 2>&1 || true
  exit 0
fi
exec "$loader" "$@"
