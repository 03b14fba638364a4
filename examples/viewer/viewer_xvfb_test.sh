#!/usr/bin/env bash
# Runs the real viewer in a real X server (Xvfb) and uses it as a person would with
# xdotool: a picture with an odd name named on the command line shows centred with the
# file's own colours; N turns it negative; keys typed quickly in a row all count; closing
# the window right after an effect key ends the viewer with 0. The same with a 640 x 480
# photograph, whose effects take a moment. Then the desktop's file chooser (zenity)
# opens a picture, and Exit ends the viewer with 0.
# Usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>
# Exit 77 (skipped) only when Xvfb, xdotool or ImageMagick are missing; the chooser
# part is skipped alone when zenity is.
set -u
source "$(dirname "$0")/../../scripts/xvfb.sh"

VIEWER=${1:?usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>}
RESOURCES=${2:?usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>}
SAMPLES=${3:?usage: viewer_xvfb_test.sh <diridodur-viewer> <resource folder> <samples folder>}
VIEWER=$(realpath "$VIEWER")
SAMPLES=$(realpath "$SAMPLES")

skip_unless_tools "the viewer window test" "xvfb xdotool imagemagick" Xvfb xdotool import convert

start_work viewer_xvfb_test

# A 37 x 23 picture under a name with blanks, brackets, a comma and an é, in a folder
# with a dot: the viewer window is 1020 x 700 at (0, 0), and it centres the picture's
# shown part (all but the file's first column and row) so that file pixel (a, b),
# counted from 0, lands on (493 + a, 340 + b).
mkdir -p "$WORK/my.pictures"
PICTURE="$WORK/my.pictures/holiday (1), é.bmp"
cp "$SAMPLES/bmp/random_37x23.bmp" "$PICTURE"
# ImageMagick's own reading of the file is what the screen must show. (It notes that
# the sample's header gives another file size than the file has; the reader ignores it.)
convert "$PICTURE" "$WORK/file.png" 2>/dev/null
at_x() { echo $((493 + $1)); }
at_y() { echo $((340 + $1)); }
POINTS=("1 1" "10 5" "35 21" "20 12" "36 22")

# ---- without a display: one line that says so ------------------------------------------
(cd "$RESOURCES" && env -u DISPLAY -u WAYLAND_DISPLAY "$VIEWER" >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err")
rc=$?
if [[ $rc -ne 0 && $(wc -l <"$WORK/nodisplay.err") -eq 1 ]] && grep -q "no display" "$WORK/nodisplay.err"; then
    pass "without a display: exit $rc, \"$(cat "$WORK/nodisplay.err")\""
else
    fail "without a display: exit $rc, stderr: $(cat "$WORK/nodisplay.err")"
fi

start_xvfb "$WORK" || exit 1

# The colour of a pixel as "r,g,b": of a screenshot, or of the file itself.
rgb_of() {  # image x y
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
shot() { import -display "$DISPLAY" -window root "$WORK/$1.png"; }
negative() { IFS=, read -r r g b <<<"$1"; echo "$((255 - r)),$((255 - g)),$((255 - b))"; }
expect_pixel() {  # shot x y want what
    local got
    got=$(rgb_of "$WORK/$1.png" "$2" "$3")
    if [[ "$got" == "$4" ]]; then pass "$5: ($2, $3) is $got"; else fail "$5: ($2, $3) is $got, expected $4"; fi
}
start_viewer() {
    (cd "$RESOURCES" && exec "$VIEWER" "$@") >"$WORK/app.out" 2>"$WORK/app.err" &
    APP_PID=$!
    WID=$(timeout 10 xdotool search --sync --onlyvisible --name '^Diridodur viewer$' 2>/dev/null | head -n1)
    if [[ -z "$WID" ]]; then
        echo "FAIL: the viewer showed no window; stderr: $(cat "$WORK/app.err")"
        exit 1
    fi
    sleep 0.5
}
# Waits up to 3 s for the viewer to end; sets rc.
wait_viewer() {
    rc=timeout
    for _ in $(seq 60); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID"
            rc=$?
            break
        fi
        sleep 0.05
    done
    [[ "$rc" == timeout ]] && kill "$APP_PID" 2>/dev/null
    APP_PID=""
}

# ---- a picture named on the command line --------------------------------------------
start_viewer "$PICTURE"
xdotool mousemove 800 600  # over the picture area, away from the buttons
sleep 0.2
shot opened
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
# mirrored once. The mirror swaps file columns 1 .. 35 (a <-> 36 - a) of rows 1 .. 21
# and leaves the last column and row where they are.
xdotool key --delay 1 n n h v h v h
sleep 0.8
shot keys
for p in "1 1" "10 5" "35 21" "20 12" "36 22" "36 5"; do
    read -r a b <<<"$p"
    src=$a
    ((a <= 35 && b <= 21)) && src=$((36 - a))
    expect_pixel keys "$(at_x "$a")" "$(at_y "$b")" "$(negative "$(rgb_of "$WORK/file.png" "$src" "$b")")" "after the keys, ($a, $b)"
done

# ---- an effect key, and the window closed straight after it -----------------------------
xdotool key s
xdotool windowclose "$WID"
wait_viewer
[[ "$rc" == 0 ]] && pass "closed right after an effect key: exit code 0" || fail "closed right after an effect key: $rc; stderr: $(cat "$WORK/app.err")"

# ---- a 640 x 480 photograph: keys typed while its effects run ----------------------------
# Five keys at once on a picture that takes a moment per effect: N three times and H
# twice leave its negative. The shown part's centre is (510, 350) and the picture
# reaches 319 pixels to either side, so every point checked lies on it.
start_viewer "$SAMPLES/jpeg/baseline_640x480.jpg"
xdotool mousemove 1010 650
sleep 0.2
shot photo
xdotool key --delay 1 n h n h n
sleep 1.5
shot photo_keys
for p in "200 120" "510 350" "800 580" "300 400" "700 150"; do
    read -r x y <<<"$p"
    expect_pixel photo_keys "$x" "$y" "$(negative "$(rgb_of "$WORK/photo.png" "$x" "$y")")" "photograph after N H N H N"
done
# Smoothing and dissolving it, and the window closed while they run.
xdotool key --delay 1 s d s d
xdotool windowclose "$WID"
wait_viewer
[[ "$rc" == 0 ]] && pass "closed while effects ran: exit code 0" || fail "closed while effects ran: $rc; stderr: $(cat "$WORK/app.err")"

# ---- the desktop's file chooser --------------------------------------------------------
if ! command -v zenity >/dev/null 2>&1; then
    echo "SKIPPED: the chooser part needs zenity (Debian: apt-get install zenity)"
else
    start_viewer
    xdotool key o
    id=""
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "Open a picture" 2>/dev/null | tail -n1)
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
        xdotool key ctrl+l
        sleep 0.3
        xdotool type --delay 40 "$PICTURE"
        sleep 0.3
        xdotool key Return
        sleep 1
        xdotool mousemove 800 600
        sleep 0.3
        shot chosen
        for p in "${POINTS[@]}"; do
            read -r a b <<<"$p"
            expect_pixel chosen "$(at_x "$a")" "$(at_y "$b")" "$(rgb_of "$WORK/file.png" "$a" "$b")" "chosen file pixel ($a, $b)"
        done
    fi
    # Exit: the last button of the column on the left.
    xdotool mousemove 38 324
    sleep 0.15
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    wait_viewer
    [[ "$rc" == 0 ]] && pass "Exit ends the viewer with exit code 0" || fail "after Exit: $rc; stderr: $(cat "$WORK/app.err")"
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
