#!/usr/bin/env bash
# A file whose name is not plain ASCII, chosen in the desktop's file chooser (zenity)
# on a real X server: the name comes back in the library's code page, the picture
# loads under it, and its pixels equal those of the same file under a plain name.
# Usage: sdl_chooser_test.sh <sdl_chooser_probe> <a BMP file>
# Exit 77 (skipped) only when Xvfb, xdotool or zenity are missing.
set -u
source "$(dirname "$0")/lib.sh"

PROBE=${1:?usage: sdl_chooser_test.sh <sdl_chooser_probe> <bmp file>}
SAMPLE=${2:?usage: sdl_chooser_test.sh <sdl_chooser_probe> <bmp file>}
PROBE=$(realpath "$PROBE")

skip_unless_tools "the chooser test" "xvfb xdotool zenity" Xvfb xdotool zenity

# No dot in the folder: the picture store reads a dot in a picture name as a separator.
WORK=$(mktemp -d /tmp/sdl_chooser_test_XXXXXX)
XVFB_PID=""
PROBE_PID=""
cleanup() {
    [[ -n "$PROBE_PID" ]] && kill "$PROBE_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && wait "$XVFB_PID" 2>/dev/null
    [[ -z "${KEEP_WORK:-}" ]] && rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"

PICS="$WORK/pictures"
mkdir -p "$PICS"
cp "$SAMPLE" "$PICS/café.bmp"
cp "$SAMPLE" "$PICS/plain.bmp"

OUT="$WORK/probe.out"
(cd "$PICS" && exec "$PROBE" plain.bmp) >"$OUT" 2>"$WORK/probe.err" &
PROBE_PID=$!

id=""
for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "Choose a picture" 2>/dev/null | tail -n1)
    [[ -n "$id" ]] && break
    sleep 0.1
done
if [[ -z "$id" ]]; then
    fail "no file chooser appeared"
else
    pass "the file chooser opened"
    sleep 1  # it fills its lists once it shows
    # No window manager gives the chooser the keyboard here, so do that.
    xdotool windowfocus --sync "$id"
    xdotool key ctrl+l  # the location field
    sleep 0.3
    xdotool type --delay 40 "$PICS/café.bmp"
    sleep 0.3
    xdotool key Return
fi

for _ in $(seq 100); do kill -0 "$PROBE_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PROBE_PID" 2>/dev/null; then
    fail "the probe did not end after the chooser closed"
    kill "$PROBE_PID"
fi
wait "$PROBE_PID" 2>/dev/null
PROBE_PID=""

# The folder in UTF-8 (ASCII here), then "caf", é as the one byte E9, ".bmp".
want="chosen $(printf '%s/caf' "$PICS" | od -An -tx1 | tr -d ' \n')e92e626d70"
grep -qx "$want" "$OUT" && pass "the chosen name is café.bmp in Windows-1252" ||
    fail "expected \"$want\", the probe said: $(cat "$OUT")"
grep -qx "registered yes" "$OUT" && pass "the picture is registered under its name" || fail "not registered: $(cat "$OUT")"
grep -qx "pixels match yes" "$OUT" && pass "its pixels are the file's" || fail "pixels differ: $(cat "$OUT")"

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all chooser checks passed"
