#!/usr/bin/env bash
# Runs the Windows viewer under Wine in a real X server (Xvfb) on a JPEG made by
# ImageMagick, named on the command line with a name outside ASCII ("Ünïcödé photo.jpg",
# in a folder "Fotos é" with a blank): the window lies at 0,0 with 1020 x 700 pixels,
# shows the photo centred in its picture area with the file's colours, and names it
# in its title; M puts the window over the whole screen with the status line at its
# bottom and Escape brings it back; Q ends the viewer with 0.
# Usage: viewer_wine_test.sh <diridodur-viewer.exe> <resource folder> <Wine prefix for window tests>
# Exit 77 (skipped) only when Xvfb, xdotool, xwininfo or ImageMagick are missing.
# WINE_TEST_KEEP=<folder> keeps the screenshots there.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: viewer_wine_test.sh <diridodur-viewer.exe> <resource folder> <Wine prefix>"
VIEWER=$(realpath "${1:?$usage}")
RESOURCES=$(realpath "${2:?$usage}")
PREFIX=${3:?$usage}

skip_unless_tools "the Windows viewer window test" "xvfb xdotool x11-utils imagemagick" \
    Xvfb xdotool xwininfo import convert

# Wine reads Unix file names in the locale's character set: a UTF-8 one, as on a
# person's desktop (under LANG=C the program is handed another name and says it cannot
# open that).
export LC_ALL=C.UTF-8

start_wine_test viewer_wine_test "$PREFIX"

# A 400 x 300 photo of four flat quarters (red, green, blue, yellow), so that each
# quarter's middle has one colour whatever the decoder.
mkdir -p "$WORK/Fotos é"
PHOTO="$WORK/Fotos é/Ünïcödé photo.jpg"
convert -size 200x150 xc:red -size 200x150 xc:lime +append \( -size 200x150 xc:blue -size 200x150 xc:yellow +append \) \
    -append -quality 95 "$PHOTO"
# Two colours within 4 levels a channel: JPEG decoders may round differently.
near() {
    local r1 g1 b1 r2 g2 b2
    IFS=, read -r r1 g1 b1 <<<"$1"
    IFS=, read -r r2 g2 b2 <<<"$2"
    ((r1 - r2 <= 4 && r2 - r1 <= 4 && g1 - g2 <= 4 && g2 - g1 <= 4 && b1 - b2 <= 4 && b2 - b1 <= 4))
}

wine_start "$VIEWER" "$RESOURCES" "$PHOTO"
expect_window 'Diridodur viewer$' 30 diridodur-viewer.exe 0
geometry=$(window_geometry "$WID")
[[ "$geometry" == "0,0 1020x700" ]] && pass "the window lies at 0,0 with 1020 x 700 pixels" \
    || fail "the window is at $geometry"
got=""
for _ in $(seq 50); do  # the title follows once the photo is loaded
    got=$(xdotool getwindowname "$WID" 2>/dev/null)
    [[ "$got" == "Ünïcödé photo.jpg - Diridodur viewer" ]] && break
    sleep 0.1
done
[[ "$got" == "Ünïcödé photo.jpg - Diridodur viewer" ]] && pass "the title is \"$got\"" \
    || fail "the title is \"$got\", expected \"Ünïcödé photo.jpg - Diridodur viewer\""

# The picture area runs from the control column's right edge (found on the screen: the
# first point of row 5 not in the column's colour) to the window's, 676 rows high; the
# photo is centred there.
xdotool mousemove 1010 690  # off the buttons and the photo
sleep 0.3
shot_until opened 1010 5 "64,64,64"
area_x=$(viewer_area_x opened)
((area_x > 100)) && pass "the picture area starts at $area_x" || fail "no picture area beside the controls"
left=$((area_x + (1020 - area_x - 400) / 2))
top=$(((676 - 300) / 2))
for p in "100 75" "300 75" "100 225" "300 225" "20 20" "380 280"; do
    read -r a b <<<"$p"
    want=$(rgb_of "$PHOTO" "$a" "$b")
    got=$(pixel opened $((left + a)) $((top + b)))
    if near "$got" "$want"; then
        pass "photo pixel ($a, $b) is $got on the screen"
    else
        fail "photo pixel ($a, $b) is $got on the screen, $want in the file"
    fi
done
expect_pixel opened $((left + 200)) $((top - 3)) "64,64,64" "the background above the photo"
expect_pixel opened $((left - 3)) $((top + 150)) "64,64,64" "the background left of the photo"

# M: the popup window over the whole screen (Windows' full screen), laid out anew;
# Escape: back where it was.
xdotool key m
sleep 1.5
geometry=$(window_geometry "$WID")
[[ "$geometry" == "0,0 1024x768" ]] && pass "M: the window covers the screen" || fail "M: the window is at $geometry"
shot full
expect_pixel full 1014 765 "22,28,46" "M: the status line at the screen's bottom"
xdotool key Escape
sleep 1.5
geometry=$(window_geometry "$WID")
[[ "$geometry" == "0,0 1020x700" ]] && pass "Escape: the window is back at 0,0 with 1020 x 700 pixels" ||
    fail "Escape: the window is at $geometry"

xdotool key q
wait_end 10
[[ "$rc" == 0 ]] && pass "Q ends the viewer with exit code 0" || fail "after Q: $rc; stderr: $(cat "$WORK/app.err")"

finish_checks
