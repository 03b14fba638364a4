#!/usr/bin/env bash
# Runs the real gallery in a real X server (Xvfb) from its resource folder and uses it
# as a person would with xdotool: the first frame shows the skin's windows, the boxes
# and the bar; the slider pair moves the bar, also when clicked quickly; a check box
# ticks; typing four letters into a text box offers a remembered line; a click on an
# empty part of a window brings it to the front; a message box is answered; the pointer
# takes the shape a pad names; closing the window while a message box is up or while
# typing ends the program with 0, and so does Exit. Bare and under a window manager
# (openbox): a click at an icon's picture turns it on; the window moved by another
# program, bare also clicked at once after the move, and under openbox moved by its
# Alt+drag, takes a click where its control is drawn; the inner windows are dragged by their title bars,
# their objects with them; a closed window comes back.
# Usage: gallery_xvfb_test.sh <diridodur-gallery> <resource folder> [<sdl_test_desktop>]
# Exit 77 (skipped) only when Xvfb, xdotool, xwininfo, ImageMagick or openbox are missing.
# GALLERY_TEST_KEEP=<folder> keeps the screenshots there.
set -u
source "$(dirname "$0")/lib.sh"

GALLERY=${1:?usage: gallery_xvfb_test.sh <diridodur-gallery> <resource folder> [<sdl_test_desktop>]}
RESOURCES=${2:?usage: gallery_xvfb_test.sh <diridodur-gallery> <resource folder> [<sdl_test_desktop>]}
DESKTOP=${3:-}

skip_unless_tools "the gallery window test" "xvfb xdotool x11-utils imagemagick openbox" \
    Xvfb xdotool xwininfo import convert openbox

start_work gallery_xvfb_test
trap '[[ -n "${GALLERY_TEST_KEEP:-}" ]] && cp "$WORK"/*.png "$GALLERY_TEST_KEEP"/ 2>/dev/null; end_work' EXIT

# ---- without a display: one line that says so ------------------------------------------
expect_no_display "$RESOURCES" "no display" "$GALLERY"

start_xvfb "$WORK" || exit 1

WID=""
start_gallery() {
    start_program "$RESOURCES" "$GALLERY"
    expect_window '^diridodur gallery$' 10 "the gallery"
}
# Waits up to 3 s for the gallery to end; rc is its exit code, or "timeout".
app_exit() { wait_end 3; }
# Closes the window as a window manager's close button does, or, without the helper
# that sends that request, as a termination request does (the same close underneath).
close_from_outside() {
    if [[ -n "$DESKTOP" && -x "$DESKTOP" ]]; then "$DESKTOP" close "$WID"; else kill -TERM "$APP_PID"; fi
}

# Takes the shot again until the pixel shows the colour (the program may still be
# painting on a busy machine), for at most 3 s; the checks then look at it.
shot_when() { shot_until "$@" 3; }  # shot x y want
# How many pixels of the rectangle are white.
white_in() {  # shot x y w h
    convert "$WORK/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque white -fill white -opaque white \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
# This test's hand (lib.sh's click and tap): a shorter press, a longer rest after a
# click, quicker keys.
CLICK_HOLD=0.15
CLICK_REST=0.3
TAP_REST=0.05
# A hand's stroke ends in a few small movements; the event pass resting on an object
# that can be clicked waits for them before it looks again.
move_away() {  # x y
    for d in 0 2 4 6; do xdotool mousemove $(($1 + d)) $(($2 + d)); sleep 0.05; done
    sleep 0.3
}
# The gallery's message box, named "Gallery".
box_id() { named_window "Gallery"; }
wait_box() { wait_named "Gallery" 100; }

PANEL=$GALLERY_PANEL
DESK=$GALLERY_DESK
start_gallery

# ---- the first frame --------------------------------------------------------------------
shot_when first 450 600 "$DESK"
expect_gallery_start first

# ---- pointer shapes: over a pad, the pointer file of its word, told by its hot spot -----
if [[ -n "$DESKTOP" && -x "$DESKTOP" ]]; then
    while read -r x y hot word; do
        move_away "$x" "$y"
        got=$("$DESKTOP" cursor 2>&1)
        if [[ "$got" == *" hot $hot "* ]]; then pass "over $word: $got"; else fail "over $word: $got, expected hot $hot"; fi
    done <<'PADS'
313 424 28,15 Right
399 452 12,12 Magnify
57 424 1,1 Arrow
PADS
else
    echo "not checked: the pointer shapes (sdl_test_desktop was not built)"
fi

# ---- the slider pair: slow clicks, then quick ones while the program shows a press -------
click 387 263
click 387 263
shot_when faster $((100 + 240 * 50 / 100 - 5)) 255 "255,0,0"
expect_bar faster 50 "two clicks on >"
xdotool mousemove 388 264
sleep 0.2
xdotool click --repeat 3 --delay 40 1
sleep 0.5
shot_when quick $((100 + 240 * 80 / 100 - 5)) 255 "255,0,0"
expect_bar quick 80 "three quick clicks on >"
click 52 263
shot_when slower $((100 + 240 * 70 / 100)) 255 "0,0,0"
expect_bar slower 70 "one click on <"

# ---- a check box ticks ------------------------------------------------------------------
shot unticked
click 526 109
move_away 700 120  # off the box: its own look, not the hover look
shot ticked
if ! same_region unticked ticked 14x14+520+103; then
    pass "the small check box shows its tick"
else
    fail "the small check box looks the same after a click"
fi

# ---- typing: four letters offer a remembered line, Enter takes it, Enter ends -----------
click 157 102
tap h  # Shift plays no part: letters come in lower case without Caps Lock
for k in e l l Return; do tap "$k"; done
sleep 0.2
tap Return
sleep 0.2
move_away 450 600
shot typed
n=$(white_in typed 19 94 160 18)
# "Hell" alone is some 35 pixels wide; "Hello world" more than twice that.
if [[ $n -gt 150 ]]; then pass "the text box shows the completed line ($n white pixels)"; else fail "the text box shows $n white pixels"; fi
if [[ $(white_in typed 60 94 120 18) -gt 40 ]]; then pass "the completion runs past the four letters typed"; else fail "no text past the four letters typed"; fi

# ---- windows: a click on an empty part brings a window to the front ---------------------
click 630 131
shot_when first_active 600 180 "$PANEL"
expect_pixel first_active 600 180 "$PANEL" "the first window now covers the second"
expect_pixel first_active 520 62 "$(pixel first 520 62)" "the first window's large button is painted again"
click 840 470
sleep 0.2
shot second_active
expect_not_pixel second_active 600 180 "$PANEL" "the second window is in front again"
expect_pixel second_active 520 62 "$(pixel first 520 62)" "the first window keeps its button"

# ---- a message box, answered with Enter -------------------------------------------------
click 590 336
if BOX=$(wait_box); then
    xdotool windowfocus --sync "$BOX" 2>/dev/null
    tap Return
    sleep 0.5
    shot answered
    # "Message box answer: yes" replaced "none yet".
    if ! same_region first answered 260x18+15+556; then
        pass "the answer is shown"
    else
        fail "the answer line did not change"
    fi
else
    fail "no message box appeared for Yes/No"
fi

# ---- closed while a message box is up: the program ends with 0 once it is answered ------
click 590 276
if BOX=$(wait_box); then
    close_from_outside
    sleep 0.3
    if kill -0 "$APP_PID" 2>/dev/null; then pass "the gallery waits for the open message box"; else fail "the gallery ended under an open message box"; fi
    xdotool windowfocus --sync "$BOX" 2>/dev/null
    tap Return
    app_exit
    [[ "$rc" == 0 ]] && pass "closed under a message box: exit code 0" || fail "closed under a message box: $rc; stderr: $(cat "$WORK/app.err")"
else
    fail "no message box appeared for OK"
    kill "$APP_PID" 2>/dev/null
    app_exit
fi

# ---- closed while typing into a text box ------------------------------------------------
start_gallery
click 157 136
for k in a b c; do tap "$k"; done
close_from_outside
app_exit
[[ "$rc" == 0 ]] && pass "closed while typing: exit code 0" || fail "closed while typing: $rc; stderr: $(cat "$WORK/app.err")"

# ---- Exit -------------------------------------------------------------------------------
start_gallery
click 837 676
app_exit
[[ "$rc" == 0 ]] && pass "Exit ends the gallery with exit code 0" || fail "after Exit: $rc; stderr: $(cat "$WORK/app.err")"

# ---- icons and inner windows, bare and under a window manager ----------------------------
# A press, a stroke in small steps and a release, as a hand drags.
drag() {  # from_x from_y to_x to_y
    xdotool mousemove "$1" "$2"
    sleep 0.15
    xdotool mousedown 1
    sleep 0.15
    for i in 1 2 3 4 5; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 5)) $(($2 + ($4 - $2) * i / 5))
        sleep 0.05
    done
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}
# Where the window's client area is on the screen.
window_origin() {
    xwininfo -id "$WID" | awk '/Absolute upper-left X/{x = $4} /Absolute upper-left Y/{y = $4} END{print x, y}'
}
# Clicks ">" where the moved window shows it; the bar grows by ten from `percent`.
moved_click() {  # what
    read -r ox oy < <(window_origin)
    xdotool mousemove $((ox + 385)) $((oy + 262)) click 1
    move_away $((ox + 450)) $((oy + 640))
    percent=$((percent + 10))
    local last=$((ox + 100 + 240 * percent / 100 - 5))
    shot_when "$desktop-moved-$percent" "$last" $((oy + 255)) "255,0,0"
    expect_pixel "$desktop-moved-$percent" "$last" $((oy + 255)) "255,0,0" "$desktop: $1, a click on > at ($ox, $oy) + (385, 262)"
    expect_not_pixel "$desktop-moved-$percent" $((last + 5)) $((oy + 255)) "255,0,0" "$desktop: $1, and one click only"
}
for desktop in bare openbox; do
    if [[ $desktop == openbox ]]; then
        start_openbox
    fi
    start_gallery
    shot "$desktop-start"
    # The "Window" icon's picture (18 x 18) sits centred over its caption, right of the
    # icon's corner (20, 324): its middle is about (58, 333). On, it gets a frame.
    click 58 333
    move_away 450 600
    shot_when "$desktop-icon" 17 340 "200,90,0"
    expect_pixel "$desktop-icon" 17 340 "200,90,0" "$desktop: a click at the icon's picture turns it on"
    # Moved on the desktop, a click lands on the control drawn under it: moved by another
    # program, then clicked at once (before the program has heard of the move), and
    # under openbox by the window manager's own Alt+drag. Each click on ">" adds ten to
    # the bar's 30 %.
    percent=30
    # On the 1024 x 768 screen the 900 x 700 window stays whole within (124, 68).
    xdotool windowmove --sync "$WID" 100 50
    sleep 0.3
    moved_click "moved by another program"
    if [[ $desktop == bare ]]; then
        # The X server moves the window at once; the program hears of it later. (Under
        # openbox the move is the window manager's, and its frame may follow the click.)
        xdotool windowmove --sync "$WID" 40 30 mousemove $((40 + 385)) $((30 + 262)) click 1
        percent=$((percent + 10))
        move_away 490 670
        last=$((40 + 100 + 240 * percent / 100 - 5))
        shot_when "$desktop-moved-at-once" "$last" $((30 + 255)) "255,0,0"
        expect_pixel "$desktop-moved-at-once" "$last" $((30 + 255)) "255,0,0" \
            "$desktop: a click made at once after a move lands on >"
    else
        read -r ox oy < <(window_origin)
        xdotool mousemove $((ox + 450)) $((oy + 640)) keydown alt
        sleep 0.1
        xdotool mousedown 1
        for d in 15 30 45 60; do xdotool mousemove $((ox + 450 + d)) $((oy + 640 + d / 2)); sleep 0.05; done
        xdotool mouseup 1
        sleep 0.1
        xdotool keyup alt
        sleep 0.3
        read -r nx ny < <(window_origin)
        ((nx != ox)) && pass "$desktop: Alt+drag moved the window to ($nx, $ny)" || fail "$desktop: Alt+drag left the window at ($nx, $ny)"
        moved_click "moved by openbox's Alt+drag"
    fi
    xdotool windowmove --sync "$WID" 0 0
    sleep 0.3
    # The second window's title bar where it lies over the first: 400 left, 50 down.
    drag 600 180 200 230
    move_away 450 640
    shot_when "$desktop-dragged" 715 500 "$DESK"
    expect_pixel "$desktop-dragged" 715 500 "$DESK" "$desktop: the dragged window left its place"
    expect_pixel "$desktop-dragged" 300 560 "$PANEL" "$desktop: and is 400 to the left, 50 down"
    expect_pixel "$desktop-dragged" 160 321 "192,192,192" "$desktop: its OK button went with it"
    # The first window by its title bar, clear of the other window: 50 right, 300 down.
    drag 500 20 550 320
    move_away 450 640
    shot_when "$desktop-dragged2" 700 450 "$PANEL"
    expect_pixel "$desktop-dragged2" 700 450 "$PANEL" "$desktop: the first window moved down"
    if [[ "$(crop_sum "$desktop-start" 80x25+480+50)" == "$(crop_sum "$desktop-dragged2" 80x25+530+350)" ]]; then
        pass "$desktop: the first window's large button moved with it"
    else
        fail "$desktop: the first window's large button is not where the window took it"
    fi
    # The second window's close button, moved with it from (876, 183).
    click 476 233
    move_away 450 640
    shot_when "$desktop-closed" 300 560 "$DESK"
    expect_pixel "$desktop-closed" 300 560 "$DESK" "$desktop: the close button hides the window"
    click 707 676  # Windows back
    move_away 450 640
    shot_when "$desktop-back" 300 560 "$PANEL"
    expect_pixel "$desktop-back" 300 560 "$PANEL" "$desktop: Windows back shows it again where it was"
    click 837 676
    app_exit
    [[ "$rc" == 0 ]] && pass "$desktop: Exit after the moves and drags, exit code 0" || fail "$desktop: after Exit: $rc"
done

finish_checks
