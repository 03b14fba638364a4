#!/usr/bin/env bash
# hueprobe's screen picker in a real X server, with other X clients showing known
# colours away from its window: the root window (xsetroot) and ImageMagick's display.
# A pick with P over them gives their colour in the swatch, in the magnifier's centre
# block and on the clipboard; Escape keeps the old colour and brings the palette back;
# the space-bar picker still gives 255,255,255 outside the window; quick hands (taps
# with no delay) pick all the same; at scale 2 two neighbouring screen pixels of a
# one-pixel checkerboard pick as themselves; under openbox, --anywhere makes the space
# bar pick over another program's window.
# Usage: hueprobe_screen_pick_xvfb_test.sh <hueprobe> <resource folder>
# Exit 77 (skipped) only when one of the tools is missing.
set -u
source "$(dirname "$0")/lib.sh"

HUEPROBE=${1:?usage: hueprobe_screen_pick_xvfb_test.sh <hueprobe> <resource folder>}
RESOURCES=${2:?usage: hueprobe_screen_pick_xvfb_test.sh <hueprobe> <resource folder>}

skip_unless_tools "the hueprobe screen pick test" "xvfb xdotool xclip imagemagick x11-xserver-utils openbox" \
    Xvfb xdotool xclip import convert display xsetroot openbox

start_work hueprobe_screen_pick
start_xvfb "$WORK" || exit 1

# The magnifier's centre block (98, 244) - (103, 249): block 12 of row 3 in the band of
# 25 x 7 blocks of 6 centred in the palette's place; framed one pixel outside.
CENTRE_X=100 CENTRE_Y=246 FRAME_X=97 FRAME_Y=243
ROOT="18,52,86"  # #123456

expect_clipboard() {  # want what
    local got
    got=$(timeout 5 xclip -o -selection clipboard 2>&1)
    if [[ "$got" == "$1" ]]; then pass "$2: the clipboard holds \"$got\""; else fail "$2: the clipboard holds \"$got\", expected \"$1\""; fi
}
copy() {  # Ctrl+C, or Ctrl+Shift+C with "shift"
    xdotool keydown ctrl ${1:+keydown "$1"}
    sleep 0.05
    tap c
    xdotool ${1:+keyup "$1"} keyup ctrl
    sleep 0.4
}

xsetroot -solid '#123456'
start_program "$RESOURCES" "$HUEPROBE"
expect_window '^Hueprobe 0\.01$' 10 hueprobe

# ---- P over the root window -------------------------------------------------------------
xdotool mousemove 700 500
tap p
sleep 0.4
shot magnified
expect_pixel magnified 100 210 "$ROOT" "the swatch follows the root window's colour"
expect_pixel magnified $CENTRE_X $CENTRE_Y "$ROOT" "the magnifier's centre block"
expect_pixel magnified $FRAME_X $FRAME_Y "255,255,255" "the frame around the centre block"
tap space
sleep 0.5
copy
expect_clipboard "#123456" "P then Space over the root"
copy shift
expect_clipboard "$ROOT" "the RGB read-out"
shot taken
expect_pixel taken 21 247 "255,0,0" "the palette is back after the pick"

# ---- Escape over another program's window keeps the colour --------------------------------
convert -size 200x150 xc:'#AB2C71' "$WORK/spot.png"
display -geometry +600+300 "$WORK/spot.png" &
DISPLAY_PID=$!
SPOT_WID=$(wait_window 'spot\.png' 10)
sleep 0.5
xdotool mousemove 700 375
tap p
sleep 0.4
shot over_display
expect_pixel over_display 100 210 "171,44,113" "the swatch follows ImageMagick's window"
expect_pixel over_display $CENTRE_X $CENTRE_Y "171,44,113" "the magnifier shows ImageMagick's window"
tap Escape
sleep 0.4
shot escaped
expect_pixel escaped 100 210 "$ROOT" "Escape keeps the colour picked before"
expect_pixel escaped 21 247 "255,0,0" "the palette is back after Escape"
copy
expect_clipboard "#123456" "after Escape"

# ---- quick hands: taps with no delay, the pointer moved on at once -----------------------
xdotool mousemove 700 500 key --delay 0 p mousemove 700 375
sleep 0.3
xdotool key --delay 0 space
sleep 0.6
copy
expect_clipboard "#AB2C71" "quick taps of P and Space over ImageMagick's window"

# ---- the space-bar picker still reads the window only ------------------------------------
xdotool mousemove 700 500
tap space
sleep 0.2
tap space
sleep 0.5
copy shift
expect_clipboard "255,255,255" "the space-bar picker outside the window"

xdotool mousemove 93 281 click 1
wait_end 10
if [[ "$rc" == 0 ]]; then pass "Exit ends hueprobe with 0"; else fail "after Exit: $rc"; exit 1; fi

# ---- at scale 2 a pick is the screen's own pixel, not a library pixel's ---------------------
convert -size 40x40 xc: -fx '(i+j)%2' "$WORK/checker.png"
display -geometry +600+550 "$WORK/checker.png" &
CHECKER_PID=$!
CHECKER_WID=$(wait_window 'checker\.png' 10)
read -r cx cy < <(xwininfo -id "$CHECKER_WID" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x + 20, y + 20}')
start_program "$RESOURCES" env DIRIDODUR_SCALE=2 "$HUEPROBE"
expect_window '^Hueprobe 0\.01$' 10 "hueprobe at scale 2"
shot checker
for dx in 0 1; do
    want=$(pixel checker $((cx + dx)) "$cy")
    xdotool mousemove $((cx + dx)) "$cy"
    tap p
    sleep 0.3
    tap space
    sleep 0.5
    copy shift
    expect_clipboard "$want" "scale 2: the screen pixel at ($((cx + dx)), $cy)"
done
[[ "$(pixel checker "$cx" "$cy")" != "$(pixel checker $((cx + 1)) "$cy")" ]] && pass "scale 2: the two pixels differ" ||
    fail "scale 2: the checkerboard's neighbours have one colour"
xdotool mousemove 186 562 click 1  # Exit, at twice its place
wait_end 10
if [[ "$rc" == 0 ]]; then pass "Exit ends hueprobe at scale 2 with 0"; else fail "after Exit at scale 2: $rc"; exit 1; fi
kill "$CHECKER_PID" 2>/dev/null
wait "$CHECKER_PID" 2>/dev/null

# ---- under openbox, --anywhere: the space bar picks over another program ------------------
start_openbox
start_program "$RESOURCES" "$HUEPROBE" --anywhere
expect_window '^Hueprobe 0\.01$' 10 "hueprobe --anywhere"
xdotool windowactivate --sync "$WID" 2>/dev/null
read -r sx sy sw sh < <(xwininfo -id "$SPOT_WID" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2))
tap space
sleep 0.4
tap space
sleep 0.5
copy
expect_clipboard "#AB2C71" "--anywhere: Space twice over ImageMagick's window"
xdotool mousemove 93 281 click 1
wait_end 10
if [[ "$rc" == 0 ]]; then pass "Exit ends hueprobe --anywhere with 0"; else fail "after Exit: $rc"; fi
APP_PID=""
kill "$DISPLAY_PID" 2>/dev/null
wait "$DISPLAY_PID" 2>/dev/null

finish_checks
