#!/usr/bin/env bash
# Runs the Windows gallery under Wine in a real X server (Xvfb) and uses it as a person
# would with xdotool, bare and under a window manager (openbox): the first frame shows
# the skin's windows, the boxes and the bar; a message box (Wine's own, titled
# "Gallery") is answered with Enter, the answer is shown and the next click on the
# window acts; Alt+F4 ends the program with 0, bare (Wine takes the key) and under
# openbox (its close, the window's WM_DELETE_WINDOW); under openbox a close of the
# window while a message box is up is refused, as Windows refuses it to a window whose
# box is modal, and the program goes on; quick clicks (no pause, no hold) act, bare and
# under openbox; Exit, clicked as quickly, ends it with 0.
# (From outside: SIGTERM and SIGHUP kill a Wine program, exit codes 143 and 129, and so
# does a killed X connection; a desktop program, it has no console for SIGINT to reach,
# and goes on.)
# Usage: gallery_wine_test.sh <diridodur-gallery.exe> <resource folder> <Wine prefix for window tests>
# Exit 77 (skipped) only when Xvfb, xdotool, xwininfo, ImageMagick or openbox are missing.
# WINE_TEST_KEEP=<folder> keeps the screenshots there.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: gallery_wine_test.sh <diridodur-gallery.exe> <resource folder> <Wine prefix>"
GALLERY=$(realpath "${1:?$usage}")
RESOURCES=$(realpath "${2:?$usage}")
PREFIX=${3:?$usage}
REFERENCE=$(realpath "$(dirname "$0")/../reference/gallery_first_frame.png")
TITLE='^diridodur gallery$'

skip_unless_tools "the Windows gallery window test" "xvfb xdotool x11-utils imagemagick openbox" \
    Xvfb xdotool xwininfo xprop import convert compare openbox

start_wine_test gallery_wine_test "$PREFIX"

start_gallery() {
    wine_start "$GALLERY" "$RESOURCES"
    expect_window "$TITLE" 30 diridodur-gallery.exe 0
    shot_until start 450 600 "$DESK"
    sleep 0.3
}
# expect_ended PASSED FAILED: the gallery ends within 10 s with exit code 0 (the check
# PASSED) or not (FAILED, with what it did); one still running is killed.
expect_ended() {
    wait_end 10
    [[ "$rc" == 0 ]] && pass "$1" || fail "$2: $rc; stderr: $(cat "$WORK/app.err")"
    if [[ -n "$APP_PID" ]]; then kill -9 "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=""; fi
}
# The message box: Wine's own window, named by the program.
wait_box() {
    local id
    id=$(find_window 10 --name '^Gallery$')
    [[ -n "$id" ]] && echo "$id"
}
box_gone() {
    for _ in $(seq 100); do
        [[ -z "$(xdotool search --onlyvisible --name '^Gallery$' 2>/dev/null)" ]] && return 0
        sleep 0.05
    done
    return 1
}
# Clicks as a quick hand makes them, with no pause and no hold (as a touchpad's tap): on
# ">" the moment the pointer gets there, and again where it rests. Each adds ten to the
# bar's `percent`.
quick_clicks() {  # desktop percent
    local percent=$2 way
    xdotool mousemove 450 600
    sleep 0.3
    for way in "the moment the pointer gets there" "where the pointer rests"; do
        if [[ $way == where* ]]; then xdotool click 1; else xdotool mousemove 387 263 click 1; fi
        percent=$((percent + 10))
        shot_until "quick$percent" $((100 + 240 * percent / 100 - 5)) 255 "255,0,0"
        expect_bar "quick$percent" "$percent" "$1: a quick click $way"
    done
}

PANEL=$GALLERY_PANEL
DESK=$GALLERY_DESK

# ---- the first frame --------------------------------------------------------------------
start_gallery
geometry=$(window_geometry "$WID")
[[ "$geometry" == "0,0 900x700" ]] && pass "the window lies at 0,0 with 900 x 700 pixels" \
    || fail "the window is at $geometry"
shot first
expect_gallery_start first
convert "$WORK/first.png" -crop 900x700+0+0 +repage "$WORK/window.png"
echo "the first frame differs from the Linux window's in $(differing_pixels "$WORK/window.png" "$REFERENCE") pixels"

# ---- a message box answered with Enter; the next click acts -----------------------------
click 590 336  # Yes/No
if BOX=$(wait_box); then
    pass "the Yes/No button opened a message box"
    tap Return
    box_gone && pass "Enter closed the box" || fail "the box is still up after Enter"
    for _ in $(seq 25); do
        shot answered
        same_region first answered 260x18+15+556 || break
        sleep 0.2
    done
    ! same_region first answered 260x18+15+556 && pass "the answer is shown" \
        || fail "the answer line did not change"
    click 387 263  # >: the bar by 10
    shot_until after_box $((100 + 240 * 40 / 100 - 5)) 255 "255,0,0"
    expect_bar after_box 40 "the first click after the box"
else
    fail "no message box appeared for Yes/No"
fi
quick_clicks bare 40

# ---- Alt+F4 on a bare X server: Wine's own close ----------------------------------------
xdotool mousemove 450 600
xdotool key alt+F4
expect_ended "bare: Alt+F4 ends the gallery with exit code 0" "bare: after Alt+F4"

# ---- under openbox: its close while a box is up, and without one ------------------------
start_openbox
wine_managed Y  # only managed windows get the window manager's close
start_gallery
geometry=$(window_geometry "$WID")
[[ "$geometry" == "0,0 900x700" ]] && pass "openbox: the window lies at 0,0 with 900 x 700 pixels" \
    || fail "openbox: the window is at $geometry"
click 590 276  # OK
if BOX=$(wait_box); then
    pass "openbox: the OK button opened a message box"
    # openbox's Alt+F4 closes the window that has the focus: give it the gallery's.
    xdotool windowfocus --sync "$WID" 2>/dev/null
    sleep 0.3
    xdotool key alt+F4
    sleep 1
    kill -0 "$APP_PID" 2>/dev/null && pass "openbox: closed under a message box, the gallery goes on" \
        || fail "openbox: the gallery ended when closed under a message box"
    [[ -n "$(xdotool search --onlyvisible --name '^Gallery$' 2>/dev/null)" ]] && pass "openbox: the box is still up" \
        || fail "openbox: the box went down with the close"
    xdotool windowfocus --sync "$BOX" 2>/dev/null
    tap Return
    box_gone && pass "openbox: Enter closed the box" || fail "openbox: the box is still up after Enter"
    click 387 263
    shot_until ob_after_box $((100 + 240 * 40 / 100 - 5)) 255 "255,0,0"
    expect_bar ob_after_box 40 "openbox: the first click after the box"
else
    fail "openbox: no message box appeared for OK"
fi
xdotool windowfocus --sync "$WID" 2>/dev/null
sleep 0.3
xdotool key alt+F4
expect_ended "openbox: its close ends the gallery with exit code 0" "openbox: after its close"

# ---- quick clicks, and Exit as quickly ------------------------------------------------
start_gallery
quick_clicks openbox 30
xdotool mousemove 837 676 click 1
expect_ended "openbox: Exit ends the gallery with exit code 0" "openbox: after Exit"

finish_checks
