#!/usr/bin/env bash
# The guide's first program in a real window (Xvfb): it shows exactly the picture the
# guide shows (docs/images/first_program.png, rendered headless), and a click on Exit
# ends it with exit code 0. Given a Wine prefix, the program is the Windows one, run
# under Wine (tests/window/lib.sh) with the same checks.
# Usage: first_program_xvfb_test.sh <docs_first_program> <source dir> [<Wine prefix for window tests>]
# Exit 77 (skipped) only when Xvfb, xdotool or ImageMagick are missing.
set -u
SRC=${2:?usage: first_program_xvfb_test.sh <docs_first_program> <source dir> [<Wine prefix>]}
PROGRAM=${1:?usage: first_program_xvfb_test.sh <docs_first_program> <source dir> [<Wine prefix>]}
PREFIX=${3:-}
source "$SRC/tests/window/lib.sh"

skip_unless_tools "the first program's window test" "xvfb xdotool imagemagick" Xvfb xdotool import compare

start_work first_program_xvfb_test

start_xvfb "$WORK" || exit 1
if [[ -n "$PREFIX" ]]; then
    trap 'end_wine_desktop; end_work' EXIT
    start_wine_desktop "$PREFIX" || { echo "FAIL: the Wine desktop did not start"; exit 1; }
    wine_start "$PROGRAM" "$SRC/resources"
else
    start_program "$SRC/resources" "$PROGRAM"
fi
expect_window '^Hello$' 30 "the first program" 0
# The pointer in the screen's corner, as for the picture; the event pass shows that it
# found nothing under it (the green square at the bottom right).
xdotool mousemove 1023 767
sleep 0.5
import -display "$DISPLAY" -window root -crop 240x100+0+0 +repage "$WORK/window.png"
differing=$(compare -metric AE "$WORK/window.png" "$SRC/docs/images/first_program.png" "$WORK/diff.png" 2>&1)
if [[ "$differing" != "0" ]]; then
    cp "$WORK/window.png" /tmp/first_program_xvfb_window.png
    echo "FAIL: the real window differs from docs/images/first_program.png in $differing pixels" \
         "(the window is in /tmp/first_program_xvfb_window.png)"
    exit 1
fi
echo "ok: the real window is docs/images/first_program.png, pixel for pixel"

# Exit: centred across the 240 pixels (74 wide), from y = 60, 23 high.
xdotool mousemove 120 71
sleep 0.15
xdotool click 1
wait_end 5
if [[ $rc == timeout ]]; then
    echo "FAIL: the program still runs after a click on Exit"
    exit 1
fi
if [[ $rc -ne 0 ]]; then
    echo "FAIL: exit code $rc after Exit; stderr: $(cat "$WORK/app.err")"
    exit 1
fi
echo "ok: Exit ends the program with exit code 0"
