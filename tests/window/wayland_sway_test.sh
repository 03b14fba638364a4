#!/usr/bin/env bash
# The programs on a real Wayland desktop with no X server: sway, headless and drawn in
# software, run as an unprivileged user, and used as a person would: the pointer
# through sway's seat, keys through wtype, screenshots through grim, the clipboard
# through wl-paste. hueprobe's first frame is its reference image pixel for pixel;
# typing 255 into RED turns the swatch red; a space-bar pick takes the colour under
# the pointer; a quick Ctrl+C puts the HTML notation on the clipboard; Exit and a close
# by the compositor end it with 0, as do SIGTERM and the desktop going away; at scale 2
# every pixel is a 2 x 2 block; the screen picker (P) says in one line that this desktop
# lets no program read the screen, and changes nothing else. The gallery's first frame is its reference; its message
# box (zenity's) answers, and a click after it acts. The viewer shows a 4032 x 3024 JPEG
# fitted to its picture area, M puts it over the whole output and back, and a picture
# dragged onto it from our own drag source (a name with a blank, a percent sign and an é)
# opens.
# Usage: wayland_sway_test.sh <hueprobe> <gallery> <viewer> <resource folder> <input devices helper> <reference folder>
#        <drag source> <samples folder>
# Exit 77 (skipped) only when sway, grim, wtype, wl-clipboard, jq or ImageMagick are missing.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: wayland_sway_test.sh <hueprobe> <gallery> <viewer> <resource folder> <input devices helper> <reference folder> <drag source> <samples folder>"
HUEPROBE=${1:?$usage}
GALLERY=${2:?$usage}
VIEWER=${3:?$usage}
RESOURCES=${4:?$usage}
DEVICES=${5:?$usage}
REFERENCE=${6:?$usage}
DRAG=${7:?$usage}
SAMPLES=${8:?$usage}

skip_unless_tools "the Wayland test" "sway grim wtype wl-clipboard jq imagemagick" \
    sway swaymsg grim wtype wl-paste jq convert compare setpriv

start_work wayland_sway_test

# The programs and their files where the desktop's user can read them.
mkdir -p "$WORK/programs"
cp -r "$RESOURCES" "$WORK/programs/resources"
cp "$HUEPROBE" "$GALLERY" "$VIEWER" "$DEVICES" "$DRAG" "$WORK/programs/"
chmod -R a+rX "$WORK/programs"
DEV=$WORK/programs/$(basename "$DEVICES")

start_sway "$DEV" || exit 1

# start_app PROGRAM [ARGUMENTS...]: the program (from $WORK/programs) started in the
# resource folder on the desktop; WX WY WW WH is its window on the output. The pointer
# waits in the output's far corner, off every window (a headless output draws it into
# the shots).
start_app() {
    APP=$1
    shift
    wl_move 1023 767
    # shellcheck disable=SC2086  # APP_ENV: NAME=VALUE words for the program's environment
    start_program "$WORK/programs/resources" "${WL_AS[@]}" "${WL_ENV[@]}" ${APP_ENV:-} "$WORK/programs/$APP" "$@"
    read -r WX WY WW WH <<<"$(wl_window "$APP" 10)"
    if [[ -z "${WX:-}" ]]; then
        echo "FAIL: $APP showed no window; stderr: $(cat "$WORK/app.err")"
        exit 1
    fi
    sleep 0.5
}
start_hueprobe() { start_app "$(basename "$HUEPROBE")"; }
# window_shot NAME: a shot of the program's window alone, in its own coordinates.
window_shot() {
    wl_shot "$1"
    convert "$WORK/$1.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$WORK/$1.png"
}
# expect_reference SHOT REFERENCE WHAT: the window shot is the reference image, pixel
# for pixel.
expect_reference() {
    local differing
    differing=$(compare -metric AE "$WORK/$1.png" "$REFERENCE/$2.png" null: 2>&1)
    [[ "$differing" == 0 ]] && pass "$3 is the reference image, pixel for pixel" ||
        fail "$3 differs from the reference in $differing pixels"
}
# expect_app_end WHAT: the program ended within 3 s, with 0.
expect_app_end() {
    local rc=""
    for _ in $(seq 60); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$APP_PID" 2>/dev/null; then
        fail "$1: $APP still runs"
        kill "$APP_PID"
    fi
    wait "$APP_PID"
    rc=$?
    APP_PID=""
    ((rc == 0)) && pass "$1: $APP ended with 0" || fail "$1: $APP ended with $rc; stderr: $(cat "$WORK/app.err")"
}
# At (x, y) of hueprobe's window.
at() { echo $((WX + $1)) $((WY + $2)); }

# ---- the first frame --------------------------------------------------------------------
start_hueprobe
wl_shot first
window_shot first-window
expect_reference first-window hueprobe_first_frame "hueprobe's first frame (${WW}x${WH} at $WX,$WY)"

# ---- typing 255 into RED, with quick hands ----------------------------------------------
wl_click $(at 100 25)
wl_type -k BackSpace 255 -k Return
sleep 0.5
wl_shot typed
expect_pixel typed $((WX + 100)) $((WY + 210)) "255,0,0" "the swatch after typing 255 into RED"

# ---- a space-bar pick over the palette --------------------------------------------------
wl_move $(at 60 250)
wl_type -k space
wl_move $(at 120 240)
sleep 0.4
# The palette as the first frame shows it: a shot now would show the pointer there.
want=$(pixel first $((WX + 120)) $((WY + 240)))
wl_shot picking
expect_pixel picking $((WX + 100)) $((WY + 210)) "$want" "the swatch follows the pointer"
wl_type -k space
sleep 0.3
wl_move $(at 150 10)
sleep 0.3
wl_shot picked
expect_pixel picked $((WX + 100)) $((WY + 210)) "$want" "the picked colour stays in the swatch"

# ---- a quick Ctrl+C: the HTML notation on the clipboard ----------------------------------
IFS=, read -r r g b <<<"$want"
wl_type -M ctrl c -m ctrl
html=$(printf '#%02X%02X%02X' "$r" "$g" "$b")
# Read as a person pastes: a moment later (up to 2 s for the program to take the keys).
for _ in $(seq 20); do
    got=$(as_desktop_user timeout 5 wl-paste --no-newline 2>&1)
    [[ "$got" == "$html" ]] && break
    sleep 0.1
done
[[ "$got" == "$html" ]] && pass "Ctrl+C: the clipboard holds \"$got\"" ||
    fail "Ctrl+C: the clipboard holds \"$got\", expected \"$html\""

# ---- the screen picker: this desktop lets no program read the screen ---------------------
# One line over the palette's place (white letters on black) says so, and Escape brings
# the palette back with the colour unchanged. A click on the window's background first,
# whose press must not take anything later.
wl_click $(at 150 10)
wl_type p
for _ in $(seq 15); do  # a loaded machine may take a moment
    sleep 0.2
    wl_shot unreadable
    [[ "$(pixel unreadable $((WX + 21)) $((WY + 247)))" == "0,0,0" ]] && break
done
expect_pixel unreadable $((WX + 21)) $((WY + 247)) "0,0,0" "P: the palette's place gives way to the line"
letters=$(convert "$WORK/unreadable.png" -crop "161x42+$((WX + 20))+$((WY + 226))" +repage -fill black +opaque white \
    -fill white -opaque white -format "%[fx:int(mean*w*h+0.5)]" info:)
((letters > 0)) && pass "P: the line over the palette's place has $letters white pixels" ||
    fail "P: no line over the palette's place"
wl_type -k Escape
sleep 0.4
wl_shot unreadable-ended
expect_pixel unreadable-ended $((WX + 21)) $((WY + 247)) "255,0,0" "after Escape the palette is back"
expect_pixel unreadable-ended $((WX + 100)) $((WY + 210)) "$want" "after Escape the colour is unchanged"

# ---- Exit --------------------------------------------------------------------------------
wl_click $(at 100 280)
expect_app_end "Exit"

# ---- the compositor closes the window -----------------------------------------------------
start_hueprobe
as_desktop_user swaymsg -q "[app_id=$APP] kill"
expect_app_end "closed by the compositor"

# ---- SIGTERM -----------------------------------------------------------------------------
start_hueprobe
kill -TERM "$APP_PID"
expect_app_end "SIGTERM"

# ---- DIRIDODUR_SCALE=2 on an output of scale 1: 2 x 2 blocks, clicks where they are seen ----
APP_ENV=DIRIDODUR_SCALE=2 start_hueprobe
window_shot own_scale
convert "$WORK/own_scale.png" -sample 50% "$WORK/own_scale.png"
[[ "$WW" == 400 ]] && pass "DIRIDODUR_SCALE=2: the window is 400 wide" || fail "DIRIDODUR_SCALE=2: the window is $WW wide"
expect_reference own_scale hueprobe_first_frame "DIRIDODUR_SCALE=2: the first frame, each pixel doubled,"
wl_click $((WX + 200)) $((WY + 560))
expect_app_end "Exit at DIRIDODUR_SCALE=2"

# ---- the gallery: its first frame, a message box and the click after it ------------------
start_app "$(basename "$GALLERY")"
window_shot gallery
expect_reference gallery gallery_first_frame "the gallery's first frame"
wl_click $(at 590 336)
if [[ -n "$(wl_window zenity 10)" ]]; then
    pass "the message box (zenity) is up"
    sleep 0.5
    wl_key 28  # Return
    sleep 0.5
    wl_move 1023 767
    sleep 0.3
    window_shot answered
    # "Message box answer: yes" replaced "none yet".
    same_region gallery answered 260x18+15+556 && fail "the answer line did not change" || pass "the answer is shown"
    wl_click $(at 387 263)
    wl_move 1023 767
    sleep 0.5
    window_shot after_box
    expect_bar after_box 40 "a click on > after the box"
else
    fail "no message box appeared; stderr: $(cat "$WORK/app.err")"
fi
as_desktop_user swaymsg -q "[app_id=$APP] kill"
expect_app_end "the gallery closed by the compositor"

# ---- the viewer: a camera-sized JPEG, fitted -------------------------------------------------
mkdir -p "$WORK/pictures"
make_wall_photo "$WORK/pictures/wall.jpg"
chmod -R a+rX "$WORK/pictures"
start_app "$(basename "$VIEWER")" "$WORK/pictures/wall.jpg"
sleep 1
window_shot wall
expect_wall_fitted wall "$(viewer_area_x wall)"
# M: full screen, the compositor giving the window the whole output; M again: back.
for want in "0 0 1024 768" "$(wl_window "$APP" 5)"; do
    wl_type m
    sleep 1.5
    place=$(wl_window "$APP" 5)
    [[ "$place" == "$want" ]] && pass "M: the viewer's window at $place" || fail "M: the viewer's window at $place, not $want"
done
as_desktop_user swaymsg -q "[app_id=$APP] kill"
expect_app_end "the viewer closed by the compositor"

# ---- a picture dragged onto the viewer ------------------------------------------------------
# Pressed on the drag source's window, moved over the viewer's picture area and let go:
# the viewer takes the text/uri-list, opens the file and names it in its title.
DROPPED="$WORK/pictures/dropped 100% é.bmp"
cp "$SAMPLES/bmp/random_37x23.bmp" "$DROPPED"
convert "$DROPPED" "$WORK/dropped-file.png" 2>/dev/null
chmod -R a+rX "$WORK/pictures"
start_app "$(basename "$VIEWER")"
as_desktop_user "$WORK/programs/$(basename "$DRAG")" "$DROPPED" >"$WORK/drag.out" 2>&1 &
DRAG_PID=$!
for _ in $(seq 100); do grep -q ready "$WORK/drag.out" && break; sleep 0.05; done
read -r DX DY _ _ <<<"$(wl_window drag-source 5)"
if [[ -n "${DX:-}" ]]; then
    sleep 0.3  # the compositor places a floating window once it is shown
    read -r DX DY _ _ <<<"$(wl_window drag-source 5)"
    wl_move $((DX + 50)) $((DY + 50))
    sleep 0.1
    as_desktop_user swaymsg -q seat seat0 cursor press button1
    for _ in $(seq 50); do grep -q dragging "$WORK/drag.out" && break; sleep 0.05; done
    for step in 1 2 3 4; do  # a hand's path to the picture area
        wl_move $((WX + WW - 150 * step / 4)) $((WY + 300))
        sleep 0.1
    done
    as_desktop_user swaymsg -q seat seat0 cursor release button1
    wait "$DRAG_PID" && pass "the viewer took the drop and finished it" || fail "the drag: $(cat "$WORK/drag.out")"
    wl_move 1023 767
    want="dropped 100% é.bmp - Diridodur viewer"
    for _ in $(seq 50); do
        title=$(as_desktop_user swaymsg -t get_tree | jq -r --arg id "$APP" '[.. | objects | select(.app_id? == $id) | .name] | first')
        [[ "$title" == "$want" ]] && break
        sleep 0.1
    done
    [[ "$title" == "$want" ]] && pass "the title is \"$title\"" || fail "the title is \"$title\", expected \"$want\""
    window_shot dropped
    area=$(viewer_area_x dropped)
    for p in "0 0" "36 22"; do
        read -r a b <<<"$p"
        expect_pixel dropped $((area + (WW - area - 37) / 2 + a)) $((326 + b)) \
            "$(rgb_of "$WORK/dropped-file.png" "$a" "$b")" "the dropped picture's pixel ($a, $b)"
    done
else
    fail "the drag source showed no window: $(cat "$WORK/drag.out")"
    kill "$DRAG_PID" 2>/dev/null
fi
as_desktop_user swaymsg -q "[app_id=$APP] kill"
expect_app_end "the viewer closed by the compositor after the drop"

# ---- the desktop goes away -----------------------------------------------------------------
start_hueprobe
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null
WM_PID=""
expect_app_end "the desktop went away"
grep -q "the connection to the display was closed" "$WORK/app.err" &&
    pass "one line says the connection was closed" || fail "stderr: $(cat "$WORK/app.err")"

# ---- scale 2: every pixel a 2 x 2 block -----------------------------------------------------
start_sway "$DEV" 2 || exit 1
start_hueprobe
wl_move 511 383  # the logical output's far corner
sleep 0.3
wl_shot scaled
# The window's logical size is the library's; its pixels on the output are twice that.
convert "$WORK/scaled.png" -crop "$((WW * 2))x$((WH * 2))+$((WX * 2))+$((WY * 2))" +repage \
    -sample 50% "$WORK/scaled-window.png"
differing=$(compare -metric AE "$WORK/scaled-window.png" "$REFERENCE/hueprobe_first_frame.png" null: 2>&1)
[[ "$WW" == 200 && "$differing" == 0 ]] && pass "at scale 2 the first frame is the reference, each pixel doubled" ||
    fail "at scale 2 the window is ${WW} wide and differs from the reference in $differing pixels"
wl_click $((WX + 100)) $((WY + 280))
expect_app_end "Exit at scale 2"

finish_checks "Wayland"
