#!/usr/bin/env bash
# The Windows hueprobe's screen picker under Wine on Xvfb, over other Windows programs'
# windows of known colours (colour_window.exe, ours): P over one gives its colour in the
# swatch, in the magnifier's centre block and, with Space, on the clipboard; Escape over
# another keeps that colour and brings the palette back; the space-bar picker still
# gives 255,255,255 outside the window.
# Usage: hueprobe_screen_pick_wine_test.sh <hueprobe.exe> <resource folder> <Wine prefix> <colour_window.exe>
# Exit 77 (skipped) only when Xvfb, xdotool, xclip or ImageMagick are missing.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: hueprobe_screen_pick_wine_test.sh <hueprobe.exe> <resource folder> <Wine prefix> <colour_window.exe>"
HUEPROBE=$(realpath "${1:?$usage}")
RESOURCES=$(realpath "${2:?$usage}")
PREFIX=${3:?$usage}
COLOUR_WINDOW=$(realpath "${4:?$usage}")

skip_unless_tools "the Windows hueprobe screen pick test" "xvfb xdotool xclip imagemagick" Xvfb xdotool xclip import convert

start_wine_test hueprobe_screen_pick_wine "$PREFIX"

# The magnifier's centre block and its frame, as on Linux (hueprobe_screen_pick_xvfb_test.sh).
CENTRE_X=100 CENTRE_Y=246 FRAME_X=97 FRAME_Y=243
SPOT="171,44,113" OTHER="44,113,171"

expect_clipboard() {  # keys want what
    local got=""
    xdotool key "$1"
    for _ in $(seq 25); do  # Wine hands the text to X when a reader asks
        got=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
        [[ "$got" == "$2" ]] && break
        sleep 0.2
    done
    [[ "$got" == "$2" ]] && pass "$3: the clipboard holds \"$got\"" || fail "$3: the clipboard holds \"$got\", expected \"$2\""
}

helpers=()
"$WINE_RUN" "$COLOUR_WINDOW" 600 300 200 150 AB2C71 >/dev/null 2>&1 &
helpers+=($!)
"$WINE_RUN" "$COLOUR_WINDOW" 300 500 120 100 2C71AB >/dev/null 2>&1 &
helpers+=($!)
for _ in 1 2; do [[ -n "$(wait_window '^colour window$' 30)" ]] || { echo "FAIL: colour_window.exe showed no window"; exit 1; }; done
wine_start "$HUEPROBE" "$RESOURCES"
expect_window '^Hueprobe 0\.01$' 30 hueprobe.exe

# ---- P over another program's window, Space takes ------------------------------------------
xdotool mousemove 700 375
tap p
shot_until magnified 100 210 "$SPOT"
expect_pixel magnified 100 210 "$SPOT" "the swatch follows colour_window.exe's colour"
expect_pixel magnified $CENTRE_X $CENTRE_Y "$SPOT" "the magnifier's centre block"
expect_pixel magnified $FRAME_X $FRAME_Y "255,255,255" "the frame around the centre block"
tap space
sleep 0.5
expect_clipboard ctrl+c "#AB2C71" "P then Space"

# ---- Escape over a second one keeps the colour ---------------------------------------------
tap p
xdotool mousemove 360 550
shot_until other 100 210 "$OTHER"
expect_pixel other 100 210 "$OTHER" "the swatch follows the second window"
tap Escape
shot_until escaped 100 210 "$SPOT"
expect_pixel escaped 100 210 "$SPOT" "Escape keeps the colour picked before"
expect_pixel escaped 21 247 "255,0,0" "the palette is back after Escape"

# ---- the space-bar picker still reads the window only -------------------------------------
xdotool mousemove 700 375
tap space
sleep 0.3
tap space
sleep 0.5
expect_clipboard ctrl+shift+c "255,255,255" "the space-bar picker outside the window"

xdotool mousemove 93 281 click 1
wait_end 20
if [[ "$rc" == 0 ]]; then pass "Exit ends hueprobe.exe with 0"; else fail "after Exit: $rc"; fi
for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done

finish_checks
