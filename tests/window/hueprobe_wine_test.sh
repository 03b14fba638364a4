#!/usr/bin/env bash
# Runs the Windows hueprobe under Wine in a real X server (Xvfb) and uses it as a person
# would with xdotool, bare and under a window manager (openbox): its window lies at 0,0
# with 200 x 300 pixels and shows the first frame of the Linux window (the scenario
# tests' reference picture, which the Linux window shows pixel for pixel) outside text;
# typing 255 into RED turns the swatch red; a space-bar pick over the palette takes the
# colour shown there; Ctrl+C, typed in one go, puts "#RRGGBB" on the clipboard (read
# from Linux through Wine's clipboard bridge), Ctrl+Shift+C "R,G,B", each with the
# swatch's white flash on the screen (watched every few milliseconds); Escape ends a pick
# with the colour before it; a click on Exit after 500 quick strokes ends the program
# with 0 about as fast as a click on Exit of a fresh one.
# Usage: hueprobe_wine_test.sh <hueprobe.exe> <resource folder> <Wine prefix for window tests>
# Exit 77 (skipped) only when Xvfb, xdotool, xclip, xwininfo, ImageMagick or openbox are missing.
# WINE_TEST_KEEP=<folder> keeps the screenshots there.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: hueprobe_wine_test.sh <hueprobe.exe> <resource folder> <Wine prefix>"
HUEPROBE=$(realpath "${1:?$usage}")
RESOURCES=$(realpath "${2:?$usage}")
PREFIX=${3:?$usage}
REFERENCE=$(realpath "$(dirname "$0")/../reference/hueprobe_first_frame.png")
TITLE='^Hueprobe 0\.01$'

skip_unless_tools "the Windows hueprobe window test" "xvfb xdotool xclip x11-utils imagemagick openbox" \
    Xvfb xdotool xclip xwininfo xprop import convert compare openbox

XVFB_SCREEN_FILE=1 start_wine_test hueprobe_wine_test "$PREFIX"

start_hueprobe() {
    wine_start "$HUEPROBE" "$RESOURCES"
    expect_window "$TITLE" 30 hueprobe.exe 0
}

# expect_copy KEYS WANT DESKTOP: the keys typed in one go put WANT on the clipboard, and
# the swatch's edge flashes white on the screen, then shows the colour again.
expect_copy() {
    local got="" seen watcher
    watch_pixel 100 200 3000 >"$WORK/flash" &
    watcher=$!
    sleep 0.3
    xdotool key "$1"
    wait "$watcher"
    seen=$(<"$WORK/flash")
    [[ " $seen " == *" ffffff "* && "$seen" != *ffffff ]] && pass "$3: $1: the swatch's edge flashed ($seen)" \
        || fail "$3: $1: the swatch's edge at (100, 200) showed $seen, expected a white flash and then the colour"
    for _ in $(seq 25); do  # Wine hands the text to X when a reader asks
        got=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
        [[ "$got" == "$2" ]] && break
        sleep 0.2
    done
    [[ "$got" == "$2" ]] && pass "$3: $1: the clipboard holds \"$got\"" \
        || fail "$3: $1: the clipboard holds \"$got\", expected \"$2\""
}

# A click on Exit; ms: the time from the click to the end of the process.
exit_after_click() {
    local t
    t=${EPOCHREALTIME/./}
    xdotool mousemove 93 281 click 1
    wait_end 10
    ms=$(((${EPOCHREALTIME/./} - t) / 1000))
}

# session DESKTOP: every check on one desktop, bare or under openbox.
session() {
    local D=$1
    # ---- the window and its first frame -----------------------------------------------------
    xdotool mousemove 512 384  # outside the window, as a fresh X server has it
    t=${EPOCHREALTIME/./}
    start_hueprobe
    echo "$D: the window showed $(((${EPOCHREALTIME/./} - t) / 1000)) ms after the start"
    geometry=$(window_geometry "$WID")
    [[ "$geometry" == "0,0 200x300" ]] && pass "$D: the window lies at 0,0 with 200 x 300 pixels" \
        || fail "$D: the window is at $geometry"
    # The read-outs come with the first pass of the main loop: wait for the frame's blue edge
    # and the black swatch, then for the screen to stay still.
    shot_until "$D-first" 2 150 "0,0,255"
    shot_until "$D-first" 100 210 "0,0,0"
    sleep 0.5
    shot "$D-first"
    convert "$WORK/$D-first.png" -crop 200x300+0+0 +repage "$WORK/$D-window.png"
    # Where text is drawn: the R, G and B labels, the boxes' insides, the three read-outs and
    # the Exit button's label. Text is the one thing the two systems may draw differently.
    TEXT=("4,19 27,38" "4,62 27,81" "4,102 27,121" "32,19 177,38" "32,62 177,81" "32,102 177,121" "20,128 179,197"
          "75,272 125,290")
    n=$(differing_pixels "$WORK/$D-window.png" "$REFERENCE" "${TEXT[@]}")
    [[ "$n" == 0 ]] && pass "$D: outside text the window shows the Linux window's pixels" \
        || fail "$D: outside text $n pixels differ from the Linux window's"
    n=$(differing_pixels "$WORK/$D-window.png" "$REFERENCE")
    echo "$D: with its text, the window differs from the Linux window in $n pixels"

    # ---- typing 255 into RED ----------------------------------------------------------------
    click 100 25
    for k in BackSpace 2 5 5 Return; do tap "$k"; done
    shot_until "$D-typed" 100 210 "255,0,0"
    expect_pixel "$D-typed" 100 210 "255,0,0" "$D: the swatch after typing 255 into RED"
    expect_pixel "$D-typed" 21 201 "255,0,0" "$D: the swatch's top-left corner"

    # ---- a space-bar pick over the palette --------------------------------------------------
    xdotool mousemove 60 250
    sleep 0.2
    tap space
    xdotool mousemove 120 240
    sleep 0.4
    shot "$D-picking"
    want=$(pixel "$D-picking" 120 240)
    shot_until "$D-picking" 100 210 "$want"
    expect_pixel "$D-picking" 100 210 "$want" "$D: the swatch follows the pointer"
    tap space
    sleep 0.5
    xdotool mousemove 150 10  # off the palette, so the shot shows the swatch alone
    sleep 0.3
    shot "$D-picked"
    expect_pixel "$D-picked" 100 210 "$want" "$D: the picked colour stays in the swatch"

    # ---- Ctrl+C and Ctrl+Shift+C in one go: the read-outs on the clipboard ----------------
    IFS=, read -r r g b <<<"$want"
    expect_copy ctrl+c "$(printf '#%02X%02X%02X' "$r" "$g" "$b")" "$D"
    expect_copy ctrl+shift+c "$want" "$D"

    # ---- Escape ends a pick with the colour before it ---------------------------------------
    xdotool mousemove 60 250
    sleep 0.2
    tap space
    xdotool mousemove 21 247  # the palette's pure red
    sleep 0.4
    shot_until "$D-escaping" 100 210 "255,0,0"
    expect_pixel "$D-escaping" 100 210 "255,0,0" "$D: the swatch follows the pointer again"
    tap Escape
    sleep 0.4
    xdotool mousemove 150 10
    sleep 0.3
    shot_until "$D-escaped" 100 210 "$want"
    expect_pixel "$D-escaped" 100 210 "$want" "$D: after Escape the swatch shows the colour before the pick"

    # ---- Exit after 500 quick strokes, and Exit of a fresh hueprobe -------------------------
    strokes=()
    for ((i = 0; i < 500; i++)); do strokes+=(mousemove $((5 + i * 37 % 190)) $((5 + i * 53 % 290))); done
    xdotool "${strokes[@]}" mousemove 150 60
    exit_after_click
    [[ "$rc" == 0 ]] && pass "$D: Exit after 500 strokes: exit code 0 in $ms ms" \
        || fail "$D: Exit after 500 strokes: $rc; stderr: $(cat "$WORK/app.err")"
    busy_ms=$ms
    start_hueprobe
    shot_until "$D-fresh" 100 210 "0,0,0"
    xdotool mousemove 150 60
    sleep 0.5
    exit_after_click
    [[ "$rc" == 0 ]] && pass "$D: Exit of a fresh hueprobe: exit code 0 in $ms ms" \
        || fail "$D: Exit of a fresh hueprobe: $rc"
    # The bound is the Linux test's 800 ms over the fresh program's own end (which under Wine
    # takes some 300 ms): without merged motion the strokes cost seconds.
    if ((busy_ms <= ms + 800 * ${DIRIDODUR_TIME_FACTOR:-1})); then
        pass "$D: the 500 strokes added $((busy_ms - ms)) ms to the end"
    else
        fail "$D: the 500 strokes added $((busy_ms - ms)) ms to the end ($busy_ms ms against $ms ms)"
    fi
}

session bare
start_openbox
wine_managed Y  # windows the window manager manages, as on a person's desktop
session openbox

finish_checks
