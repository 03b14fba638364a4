#!/usr/bin/env bash
# Runs the real viewer in a real X server (Xvfb) and uses it as a person would with
# xdotool: a picture with an odd name named on the command line shows centred in the
# picture area with the file's own colours and its name in the window title; N turns it
# negative; keys typed quickly in a row all count; four clicks on Negative without a
# pointer move apply four times; closing the window right after an effect key ends the
# viewer with 0. The same with a 640 x 480 photograph, whose effects take a moment. A
# wallpaper-sized photo made by ImageMagick shows whole; 1 shows it at 100 %, the
# arrows and dragging pan it; Page Down moves to the next file and the title
# follows. Then the desktop's file chooser (zenity) opens a picture, and Exit ends the
# viewer with 0.
# Usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>
# Exit 77 (skipped) only when Xvfb, xdotool or ImageMagick are missing; the chooser
# part is skipped alone when zenity is.
set -u
source "$(dirname "$0")/lib.sh"

VIEWER=${1:?usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>}
RESOURCES=${2:?usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>}
SAMPLES=${3:?usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>}
VIEWER=$(realpath "$VIEWER")
SAMPLES=$(realpath "$SAMPLES")

skip_unless_tools "the viewer window test" "xvfb xdotool imagemagick" Xvfb xdotool import convert

start_work viewer_xvfb_test

# A 37 x 23 picture under a name with blanks, brackets, a comma and an é, in a folder
# with a dot: the viewer window is 1020 x 700 at (0, 0); its picture area runs from the
# right edge of the control column (AREA_X, found on the screen) to the window's right
# edge, 676 rows high above the status line. The whole picture is centred there, so
# that file pixel (a, b), counted from 0, lands on (AREA_X + (1020 - AREA_X - 37) / 2 + a,
# 326 + b).
mkdir -p "$WORK/my.pictures"
PICTURE="$WORK/my.pictures/holiday (1), é.bmp"
cp "$SAMPLES/bmp/random_37x23.bmp" "$PICTURE"
# ImageMagick's own reading of the file is what the screen must show. (It notes that
# the sample's header gives another file size than the file has; the reader ignores it.)
convert "$PICTURE" "$WORK/file.png" 2>/dev/null
AREA_X=0
at_x() { echo $((AREA_X + (1020 - AREA_X - 37) / 2 + $1)); }
at_y() { echo $((326 + $1)); }
POINTS=("0 0" "10 5" "35 21" "20 12" "36 22")

# ---- without a display: one line that says so ------------------------------------------
expect_no_display "$RESOURCES" "no display" "$VIEWER"

start_xvfb "$WORK" || exit 1

negative() { IFS=, read -r r g b <<<"$1"; echo "$((255 - r)),$((255 - g)),$((255 - b))"; }
start_viewer() {
    start_program "$RESOURCES" "$VIEWER" "$@"
    expect_window 'Diridodur viewer$' 10 "the viewer"
}
# Waits up to 3 s for the viewer to end; sets rc; a viewer still running then is ended.
wait_viewer() {
    wait_end 3
    [[ "$rc" == timeout ]] && kill "$APP_PID" 2>/dev/null
    APP_PID=""
}

title_is() {  # expected title, what
    local got
    got=$(xdotool getwindowname "$WID" 2>/dev/null)
    if [[ "$got" == "$1" ]]; then pass "$2: the title is \"$got\""; else fail "$2: the title is \"$got\", expected \"$1\""; fi
}

# ---- a picture named on the command line --------------------------------------------
start_viewer "$PICTURE"
xdotool mousemove 800 600  # over the picture area, away from the buttons
sleep 0.2
shot opened
AREA_X=$(viewer_area_x opened)
((AREA_X > 100)) && pass "the picture area starts at $AREA_X" || fail "no picture area beside the controls"
title_is "holiday (1), é.bmp - Diridodur viewer" "a picture named on the command line"
for p in "${POINTS[@]}"; do
    read -r a b <<<"$p"
    expect_pixel opened "$(at_x "$a")" "$(at_y "$b")" "$(rgb_of "$WORK/file.png" "$a" "$b")" "file pixel ($a, $b)"
done

# ---- N: the negative -------------------------------------------------------------------
xdotool key n
sleep 0.5
shot negative
for p in "${POINTS[@]}"; do
    read -r a b <<<"$p"
    expect_pixel negative "$(at_x "$a")" "$(at_y "$b")" "$(negative "$(rgb_of "$WORK/file.png" "$a" "$b")")" "negative of ($a, $b)"
done

# ---- seven keys in a row, as fast as xdotool types: N N H V H V H ---------------------
# Two negatives, three horizontal and two vertical mirrors: the negative from before,
# mirrored once. The mirror swaps file columns 0 .. 35 (a <-> 35 - a) of rows 0 .. 21
# and leaves the last column and row where they are.
xdotool key --delay 1 n n h v h v h
sleep 0.8
shot keys
for p in "0 0" "10 5" "35 21" "20 12" "36 22" "36 5"; do
    read -r a b <<<"$p"
    src=$a
    ((a <= 35 && b <= 21)) && src=$((35 - a))
    expect_pixel keys "$(at_x "$a")" "$(at_y "$b")" "$(negative "$(rgb_of "$WORK/file.png" "$src" "$b")")" "after the keys, ($a, $b)"
done

# ---- four clicks on Negative without moving the pointer ---------------------------------
# Each click turns the picture over: after an odd number of clicks it shows the
# negative of what it showed before them, after an even number the same.
xdotool mousemove 38 392  # the Negative button, the third effect
sleep 0.3
before=$(rgb_of "$WORK/keys.png" "$(at_x 10)" "$(at_y 5)")
for k in 1 2 3 4; do
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep 0.4
    shot "click$k"
    want=$before
    ((k % 2)) && want=$(negative "$before")
    expect_pixel "click$k" "$(at_x 10)" "$(at_y 5)" "$want" "after $k clicks on Negative without a move"
done
xdotool mousemove 800 600
sleep 0.2

# ---- an effect key, and the window closed straight after it -----------------------------
xdotool key s
xdotool windowclose "$WID"
wait_viewer
[[ "$rc" == 0 ]] && pass "closed right after an effect key: exit code 0" || fail "closed right after an effect key: $rc; stderr: $(cat "$WORK/app.err")"

# ---- a 640 x 480 photograph: keys typed while its effects run ----------------------------
# Five keys at once on a picture that takes a moment per effect: N three times and H
# twice leave its negative. The photo is centred in the picture area, reaching 320
# pixels to either side of its middle and 240 up and down, so every point checked
# lies on it.
start_viewer "$SAMPLES/jpeg/baseline_640x480.jpg"
xdotool mousemove 1010 650
sleep 0.2
shot photo
xdotool key --delay 1 n h n h n
sleep 1.5
shot photo_keys
mid_x=$((AREA_X + (1020 - AREA_X) / 2))
for p in "$((mid_x - 300)) 120" "$mid_x 338" "$((mid_x + 300)) 560" "$((mid_x - 100)) 400" "$((mid_x + 200)) 150"; do
    read -r x y <<<"$p"
    expect_pixel photo_keys "$x" "$y" "$(negative "$(rgb_of "$WORK/photo.png" "$x" "$y")")" "photograph after N H N H N"
done
# Smoothing and dissolving it, and the window closed while they run.
xdotool key --delay 1 s d s d
xdotool windowclose "$WID"
wait_viewer
[[ "$rc" == 0 ]] && pass "closed while effects ran: exit code 0" || fail "closed while effects ran: $rc; stderr: $(cat "$WORK/app.err")"

# ---- a wallpaper-sized photo: whole, at 100 %, panned; the next file -----------------
make_wall_photo "$WORK/my.pictures/wall.jpg"
cp "$SAMPLES/bmp/random_37x23.bmp" "$WORK/my.pictures/zz last.bmp"
start_viewer "$WORK/my.pictures/wall.jpg"
xdotool mousemove 1010 690
sleep 0.3
shot wall
title_is "wall.jpg - Diridodur viewer" "the wallpaper"
expect_wall_fitted wall "$AREA_X"
BG="64,64,64"  # the picture area's background

# 1: 100 % (the file's own pixels, decoded whole on the way), then panned by 64 to the
# right with the arrow, then dragged 50 to the right and 30 up: what was at (x, y) moves.
xdotool key 1
sleep 1.5
shot actual
[[ "$(rgb_of "$WORK/actual.png" "$AREA_X" 2)" != "$BG" ]] && pass "at 100 % the photo fills the area" \
    || fail "at 100 % the area's corner is empty"
xdotool key Right
sleep 0.5
shot right
for p in "300 100" "500 300" "700 500"; do
    read -r x y <<<"$p"
    expect_pixel right "$((AREA_X + x))" "$y" "$(rgb_of "$WORK/actual.png" "$((AREA_X + x + 64))" "$y")" "the Right arrow moved the photo 64 to the left"
done
xdotool mousemove 550 300
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove 575 285
sleep 0.2
xdotool mousemove 600 270
sleep 0.2
xdotool mouseup 1
xdotool mousemove 1010 690
sleep 0.5
shot dragged
for p in "300 100" "500 300" "600 500"; do
    read -r x y <<<"$p"
    expect_pixel dragged "$((AREA_X + x))" "$y" "$(rgb_of "$WORK/right.png" "$((AREA_X + x - 50))" "$((y + 30))")" "dragging moved the photo with the pointer"
done
xdotool key Next
sleep 0.6
title_is "zz last.bmp - Diridodur viewer" "Page Down"
xdotool key q
wait_viewer
[[ "$rc" == 0 ]] && pass "Q ends the viewer with exit code 0" || fail "after Q: $rc; stderr: $(cat "$WORK/app.err")"

# ---- the desktop's file chooser --------------------------------------------------------
if ! command -v zenity >/dev/null 2>&1; then
    echo "SKIPPED: the chooser part needs zenity (Debian: apt-get install zenity)"
else
    start_viewer
    xdotool key o
    if choose_file "Open a picture" "$PICTURE"; then
        sleep 1
        xdotool mousemove 800 600
        sleep 0.3
        shot chosen
        for p in "${POINTS[@]}"; do
            read -r a b <<<"$p"
            expect_pixel chosen "$(at_x "$a")" "$(at_y "$b")" "$(rgb_of "$WORK/file.png" "$a" "$b")" "chosen file pixel ($a, $b)"
        done
    fi
    click 38 604  # Exit: the last button of the column on the left
    wait_viewer
    [[ "$rc" == 0 ]] && pass "Exit ends the viewer with exit code 0" || fail "after Exit: $rc; stderr: $(cat "$WORK/app.err")"
fi

finish_checks
