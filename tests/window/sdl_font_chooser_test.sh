#!/usr/bin/env bash
# The font dialog on a real X server (Xvfb): the desktop's chooser (yad) opens, a face,
# style and size typed into it with xdotool come back into the font record, and text
# drawn afterwards is drawn in that font. A cancelled chooser, and a desktop without
# one, keep the font as it was.
# Usage: sdl_font_chooser_test.sh <sdl_font_probe>
# Exit 77 (skipped) only when Xvfb, xdotool or yad are missing. With FONT_TEST_PICTURES
# naming a folder, pictures of the chooser and of the probe's window are left there.
set -u
source "$(dirname "$0")/lib.sh"

PROBE=${1:?usage: sdl_font_chooser_test.sh <sdl_font_probe>}

skip_unless_tools "the font chooser test" "xvfb xdotool yad" Xvfb xdotool yad

start_work sdl_font_chooser_test

start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"

# The chooser's window, once it is on the screen; empty after 10 s without one.
chooser_window() {
    local id
    id=$(find_window 10 --class yad)
    sleep 1  # its lists are filled once it shows; a person does not click sooner either
    echo "$id"
}

# Clicks at (x, y) inside window $1; negative values count from the right or bottom edge.
click_in() {
    local id=$1 x=$2 y=$3 repeat=${4:-1} w h
    eval "$(xdotool getwindowgeometry --shell "$id")"
    w=$WIDTH
    h=$HEIGHT
    ((x < 0)) && x=$((w + x))
    ((y < 0)) && y=$((h + y))
    xdotool mousemove --window "$id" "$x" "$y" click --repeat "$repeat" --delay 80 1
    sleep 0.3
}

wait_probe() { expect_end 10 "the probe did not end after the chooser closed"; }

# ---- cancel, then a face typed in ---------------------------------------------------
OUT="$WORK/app.out"
start_program . "$PROBE" 2 "DejaVu Serif" -27 700 1

id=$(chooser_window)
if [[ -z "$id" ]]; then
    fail "no font chooser appeared"
else
    pass "the font chooser opened: \"$(xdotool getwindowname "$id")\""
    click_in "$id" -134 -22  # Cancel
fi

id=$(chooser_window)
if [[ -z "$id" ]]; then
    fail "no font chooser appeared the second time"
else
    # There is no window manager to give the clicked chooser the keyboard, so do that.
    xdotool windowfocus --sync "$id"
    click_in "$id" 60 40        # the family list; typing searches it
    xdotool type --delay 40 "dejavu serif"
    xdotool key Return          # closes the list's search field on the found face
    sleep 0.3
    click_in "$id" 280 40       # the style list, then its last style: Bold Italic
    xdotool key End
    sleep 0.3
    click_in "$id" -80 40 3     # the size field, all of it selected
    xdotool type --delay 40 "20"
    sleep 0.3
    [[ -n "${FONT_TEST_PICTURES:-}" ]] && import -window "$id" "$FONT_TEST_PICTURES/chooser.png" 2>/dev/null
    click_in "$id" -48 -22      # OK
fi
if [[ -n "${FONT_TEST_PICTURES:-}" ]]; then
    sleep 0.1
    probe_window=$(xdotool search --pid "$APP_PID" | head -n1)
    [[ -n "$probe_window" ]] && import -window "$probe_window" "$FONT_TEST_PICTURES/probe.png" 2>/dev/null
fi
wait_probe

mapfile -t fonts < <(grep '^font ' "$OUT")
if [[ ${#fonts[@]} -ne 3 ]]; then
    fail "expected three font records, got: $(cat "$OUT")"
else
    [[ "${fonts[1]}" == "${fonts[0]}" ]] && pass "cancel keeps the font: ${fonts[1]}" ||
        fail "cancel changed the font: ${fonts[0]} -> ${fonts[1]}"
    [[ "${fonts[2]}" == "font DejaVu Serif|-27|700|1" ]] && pass "the typed choice is the font record: ${fonts[2]}" ||
        fail "the font record after the choice is ${fonts[2]}, not DejaVu Serif|-27|700|1"
fi
grep -qx "sample drawn in DejaVu Serif: yes" "$OUT" && pass "text drawn afterwards uses DejaVu Serif Bold Italic 20 pt" ||
    fail "text drawn afterwards is not in the chosen font: $(grep '^sample' "$OUT")"
grep -qx "default font looks the same: no" "$OUT" || fail "the sample cannot tell the chosen font from the default one"

# ---- a desktop without a chooser ----------------------------------------------------
mkdir -p "$WORK/empty-path"
PATH="$WORK/empty-path" start_program . "$PROBE" 1
wait_probe
mapfile -t fonts < <(grep '^font ' "$OUT")
if [[ ${#fonts[@]} -eq 2 && "${fonts[1]}" == "${fonts[0]}" ]]; then
    pass "without a chooser the font stays: ${fonts[1]}"
else
    fail "without a chooser: $(cat "$OUT")"
fi

finish_checks "font chooser"
