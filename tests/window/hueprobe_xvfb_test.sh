#!/usr/bin/env bash
# Runs the real hueprobe program in a real X server (Xvfb) from its resource folder and
# uses it as a person would with xdotool: the screen shows the frame, read-outs, swatch
# and palette where they belong; typing 255 into RED turns the swatch red; a space-bar
# pick over the palette takes the colour shown there; Ctrl+C (with Shift, with Alt)
# puts the read-outs on the clipboard, where xclip finds them while hueprobe runs;
# Escape ends a pick with the colour before it; Exit ends the program with 0.
# Usage: hueprobe_xvfb_test.sh <hueprobe> <resource folder>
# Exit 77 (skipped) only when Xvfb, xdotool, xclip or ImageMagick are missing.
set -u
source "$(dirname "$0")/lib.sh"

HUEPROBE=${1:?usage: hueprobe_xvfb_test.sh <hueprobe> <resource folder>}
RESOURCES=${2:?usage: hueprobe_xvfb_test.sh <hueprobe> <resource folder>}

skip_unless_tools "the hueprobe window test" "xvfb xdotool xclip imagemagick" Xvfb xdotool xclip import convert

start_work hueprobe_xvfb_test

# ---- without a display: one line that says so ------------------------------------------
expect_no_display "$RESOURCES" "no display" "$HUEPROBE"

# ---- a private X server -----------------------------------------------------------------
start_xvfb "$WORK" || exit 1

start_program "$RESOURCES" "$HUEPROBE"
expect_window '^Hueprobe 0\.01$' 10 hueprobe  # then the main loop's first pass has repainted

# Some pixel of the rectangle is white: text was drawn there.
expect_text() {  # shot x y w h what
    local n
    n=$(convert "$WORK/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque white -fill white -opaque white \
        -format "%[fx:int(mean*w*h+0.5)]" info:)
    if [[ $n -gt 0 ]]; then pass "$6: $n white pixels"; else fail "$6: no white pixels in ${4}x${5}+${2}+${3}"; fi
}

# ---- the first frame --------------------------------------------------------------------
shot first
expect_pixel first 2 150 "0,0,255" "the blue frame on the left edge"
expect_pixel first 197 10 "0,0,255" "the blue frame on the right edge"
expect_pixel first 100 210 "0,0,0" "the swatch shows the colour of 0, 0, 0"
expect_pixel first 21 247 "255,0,0" "the palette's pure red"
expect_text first 40 136 120 14 "the RGB read-out"
expect_text first 40 157 120 15 "the HTML read-out"
expect_text first 20 178 160 12 "the OPENGL read-out"
expect_text first 30 20 60 20 "the RED box's text"

# ---- typing 255 into RED ----------------------------------------------------------------
click 100 25
for k in BackSpace 2 5 5 Return; do tap "$k"; done
sleep 0.5
shot typed
expect_pixel typed 100 210 "255,0,0" "the swatch after typing 255 into RED"
expect_pixel typed 21 201 "255,0,0" "the swatch's top-left corner"

# ---- a space-bar pick over the palette --------------------------------------------------
xdotool mousemove 60 250
sleep 0.2
tap space
xdotool mousemove 120 240
sleep 0.4
shot picking
want=$(pixel picking 120 240)
expect_pixel picking 100 210 "$want" "the swatch follows the pointer"
tap space
sleep 0.5
xdotool mousemove 150 10  # off the palette, so the shot shows the swatch alone
sleep 0.3
shot picked
expect_pixel picked 100 210 "$want" "the picked colour stays in the swatch"

# ---- the clipboard --------------------------------------------------------------------
chord() {  # modifiers... key: held, tapped, let go
    local key=${*: -1} mods=("${@:1:$#-1}")
    for m in "${mods[@]}"; do xdotool keydown "$m"; sleep 0.05; done
    tap "$key"
    for ((i = ${#mods[@]} - 1; i >= 0; i--)); do xdotool keyup "${mods[i]}"; sleep 0.05; done
    sleep 0.4
}
expect_clipboard() {  # want what
    local got
    got=$(timeout 5 xclip -o -selection clipboard 2>&1)
    if [[ "$got" == "$1" ]]; then pass "$2: the clipboard holds \"$got\""; else fail "$2: the clipboard holds \"$got\", expected \"$1\""; fi
}
IFS=, read -r r g b <<<"$want"
chord ctrl c
expect_clipboard "$(printf '#%02X%02X%02X' "$r" "$g" "$b")" "Ctrl+C"
chord ctrl shift c
expect_clipboard "$want" "Ctrl+Shift+C"
chord ctrl alt c
expect_clipboard "$(awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { printf "%.2f %.2f %.2f", r / 255, g / 255, b / 255 }')" "Ctrl+Alt+C"

# ---- Escape ends a pick with the colour before it ---------------------------------------
xdotool mousemove 60 250
sleep 0.2
tap space
xdotool mousemove 21 247  # the palette's pure red
sleep 0.4
shot escaping
expect_pixel escaping 100 210 "255,0,0" "the swatch follows the pointer again"
tap Escape
sleep 0.4
xdotool mousemove 150 10
sleep 0.3
shot escaped
expect_pixel escaped 100 210 "$want" "after Escape the swatch shows the colour before the pick"

# ---- Exit ends the program with 0, promptly even after 500 quick strokes ----------------
strokes=()
for ((i = 0; i < 500; i++)); do strokes+=(mousemove $((5 + i * 37 % 190)) $((5 + i * 53 % 290))); done
xdotool "${strokes[@]}" mousemove 150 60
t_click=${EPOCHREALTIME/./}
xdotool mousemove 93 281 click 1
# Up to 10 s, so that a slow end is told apart from a click that was lost.
wait_end 10
ms=$(( (${EPOCHREALTIME/./} - t_click) / 1000 ))
if [[ "$rc" == 0 ]]; then
    pass "Exit ends hueprobe with exit code 0"
else
    fail "after Exit: $rc; window still there: $(xdotool search --name '^Hueprobe 0\.01$' 2>/dev/null | wc -l)"
    # Where it waits, for whoever reads the log.
    if command -v gdb >/dev/null; then gdb -p "$APP_PID" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(#|Thread)'; fi
fi
# The button's 100 ms pressed look and two passes of the loop are in there; without
# merged motion it took seconds. The bound is generous: the polling above adds 50 ms.
# A sanitizer build runs several times slower and stretches it (DIRIDODUR_TIME_FACTOR).
if ((ms <= 800 * ${DIRIDODUR_TIME_FACTOR:-1})); then pass "Exit after 500 strokes ended the program in $ms ms"; else fail "Exit after 500 strokes took $ms ms"; fi
APP_PID=""

finish_checks
