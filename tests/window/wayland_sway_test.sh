#!/usr/bin/env bash
# The programs on a real Wayland desktop with no X server: sway, headless and drawn in
# software, run as an unprivileged user, and used as a person would: the pointer
# through sway's seat, keys through wtype, screenshots through grim, the clipboard
# through wl-paste. hueprobe's first frame is its reference image pixel for pixel;
# typing 255 into RED turns the swatch red; a space-bar pick takes the colour under
# the pointer; a quick Ctrl+C puts the HTML notation on the clipboard; Exit and a close
# by the compositor end it with 0, as does the desktop going away; at scale 2 every
# pixel is a 2 x 2 block.
# Usage: wayland_sway_test.sh <hueprobe> <resource folder> <input devices helper> <reference folder>
# Exit 77 (skipped) only when sway, grim, wtype, wl-clipboard, jq or ImageMagick are missing.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: wayland_sway_test.sh <hueprobe> <resource folder> <input devices helper> <reference folder>"
HUEPROBE=${1:?$usage}
RESOURCES=${2:?$usage}
DEVICES=${3:?$usage}
REFERENCE=${4:?$usage}

skip_unless_tools "the Wayland test" "sway grim wtype wl-clipboard jq imagemagick" \
    sway swaymsg grim wtype wl-paste jq convert compare setpriv

start_work wayland_sway_test

# The programs and their files where the desktop's user can read them.
mkdir -p "$WORK/programs"
cp -r "$RESOURCES" "$WORK/programs/resources"
cp "$HUEPROBE" "$DEVICES" "$WORK/programs/"
chmod -R a+rX "$WORK/programs"
HP=$WORK/programs/$(basename "$HUEPROBE")
DEV=$WORK/programs/$(basename "$DEVICES")

start_sway "$DEV" || exit 1

start_hueprobe() {
    start_program "$WORK/programs/resources" "${WL_AS[@]}" "${WL_ENV[@]}" "$HP"
    read -r WX WY WW WH <<<"$(wl_window hueprobe 10)"
    if [[ -z "${WX:-}" ]]; then
        echo "FAIL: hueprobe showed no window; stderr: $(cat "$WORK/app.err")"
        exit 1
    fi
    sleep 0.5
}
# expect_hueprobe_end WHAT: hueprobe ended within 3 s, with 0.
expect_hueprobe_end() {
    local rc=""
    for _ in $(seq 60); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$APP_PID" 2>/dev/null; then
        fail "$1: hueprobe still runs"
        kill "$APP_PID"
    fi
    wait "$APP_PID"
    rc=$?
    APP_PID=""
    ((rc == 0)) && pass "$1: hueprobe ended with 0" || fail "$1: hueprobe ended with $rc; stderr: $(cat "$WORK/app.err")"
}
# At (x, y) of hueprobe's window.
at() { echo $((WX + $1)) $((WY + $2)); }

# ---- the first frame --------------------------------------------------------------------
start_hueprobe
wl_shot first
convert "$WORK/first.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$WORK/first-window.png"
differing=$(compare -metric AE "$WORK/first-window.png" "$REFERENCE/hueprobe_first_frame.png" null: 2>&1)
[[ "$differing" == 0 ]] && pass "the first frame is the reference image, pixel for pixel (${WW}x${WH} at $WX,$WY)" ||
    fail "the first frame differs from the reference in $differing pixels"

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

# ---- Exit --------------------------------------------------------------------------------
wl_click $(at 100 280)
expect_hueprobe_end "Exit"

# ---- the compositor closes the window -----------------------------------------------------
start_hueprobe
as_desktop_user swaymsg -q '[app_id=hueprobe] kill'
expect_hueprobe_end "closed by the compositor"

# ---- SIGTERM -----------------------------------------------------------------------------
start_hueprobe
kill -TERM "$APP_PID"
expect_hueprobe_end "SIGTERM"

# ---- the desktop goes away -----------------------------------------------------------------
start_hueprobe
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null
WM_PID=""
expect_hueprobe_end "the desktop went away"
grep -q "the connection to the display was closed" "$WORK/app.err" &&
    pass "one line says the connection was closed" || fail "stderr: $(cat "$WORK/app.err")"

# ---- scale 2: every pixel a 2 x 2 block -----------------------------------------------------
start_sway "$DEV" 2 || exit 1
start_hueprobe
wl_shot scaled
# The window's logical size is the library's; its pixels on the output are twice that.
convert "$WORK/scaled.png" -crop "$((WW * 2))x$((WH * 2))+$((WX * 2))+$((WY * 2))" +repage \
    -sample 50% "$WORK/scaled-window.png"
differing=$(compare -metric AE "$WORK/scaled-window.png" "$REFERENCE/hueprobe_first_frame.png" null: 2>&1)
[[ "$WW" == 200 && "$differing" == 0 ]] && pass "at scale 2 the first frame is the reference, each pixel doubled" ||
    fail "at scale 2 the window is ${WW} wide and differs from the reference in $differing pixels"
wl_click $((WX + 100)) $((WY + 280))
expect_hueprobe_end "Exit at scale 2"

finish_checks "Wayland"
