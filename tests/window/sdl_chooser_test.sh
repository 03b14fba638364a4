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
start_work sdl_chooser_test

start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"

PICS="$WORK/pictures"
mkdir -p "$PICS"
cp "$SAMPLE" "$PICS/café.bmp"
cp "$SAMPLE" "$PICS/plain.bmp"

OUT="$WORK/app.out"
start_program "$PICS" "$PROBE" plain.bmp
choose_file "Choose a picture" "$PICS/café.bmp"
expect_end 10 "the probe did not end after the chooser closed"

# The folder in UTF-8 (ASCII here), then "caf", é as the one byte E9, ".bmp".
want="chosen $(printf '%s/caf' "$PICS" | od -An -tx1 | tr -d ' \n')e92e626d70"
grep -qx "$want" "$OUT" && pass "the chosen name is café.bmp in Windows-1252" ||
    fail "expected \"$want\", the probe said: $(cat "$OUT")"
grep -qx "registered yes" "$OUT" && pass "the picture is registered under its name" || fail "not registered: $(cat "$OUT")"
grep -qx "pixels match yes" "$OUT" && pass "its pixels are the file's" || fail "pixels differ: $(cat "$OUT")"

finish_checks chooser
