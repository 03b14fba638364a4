#!/usr/bin/env bash
# Builds the library, hueprobe, the examples and the test program for 64-bit Windows
# with mingw-w64 (the windows preset, in build-win or the folder given), then runs the
# test suite under Wine with ctest, one process per test: the headless suite, and the Windows programs'
# real windows on a private Xvfb (label wine_window; they start a wineserver of their
# own, on their display, in BUILD_FOLDER/wineprefix-desktop). Installs mingw-w64 and
# Wine first when run as root (scripts/setup.sh windows). Extra arguments go to ctest (e.g. -R Font).
#   scripts/windows_test.sh [BUILD_FOLDER] [CTEST_ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
dir=${1:-build-win}
shift || true
cmake --preset windows -B "$dir" >/dev/null
# The prefix and one wineserver for the whole run: the build already runs the test
# program under Wine to list its tests.
export WINEPREFIX=$PWD/$dir/wineprefix WINEDEBUG=-all
scripts/wine_run.sh --server
trap 'wineserver -k 2>/dev/null || true' EXIT
nice cmake --build "$dir"
# Without a display the desktop programs must end with their one line (their windows are
# the wine_window tests').
for program in hueprobe diridodur-gallery diridodur-viewer; do
  set +e
  message=$(DISPLAY= scripts/wine_run.sh "$dir/$program.exe" 2>&1 >/dev/null)
  code=$?
  set -e
  if [[ $code -eq 0 || $message != "$program: no display found"* || $message == *$'\n'* ]]; then
    echo "windows: $program.exe should end with the no-display line, ended $code with: $message" >&2
    exit 1
  fi
done
# One test program run to its end before ctest starts, its output to nowhere: the first
# program ctest started now and then passed and never ended (whatever Wine starts with
# it then holds no test's output).
scripts/wine_run.sh "$dir/diridodur_tests.exe" --gtest_filter='Composite.*' </dev/null >/dev/null 2>&1 || true
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
