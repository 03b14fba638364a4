#!/usr/bin/env bash
# Runs the SDL probe in a real X server (Xvfb), drives it with xdotool and checks what
# reached the screen and the program: pixels, mouse slots, virtual keys, the pointer
# position, Caps Lock, pointer shapes, message boxes, a window moved off the screen,
# and a clean exit when the window is closed from outside.
# Usage: sdl_window_test.sh <sdl_probe> <sdl_test_desktop>
# Exit 77 (skipped) only when Xvfb, setxkbmap, xdotool, xwininfo or ImageMagick's import are missing.
set -u
source "$(dirname "$0")/lib.sh"

PROBE=${1:?usage: sdl_window_test.sh <sdl_probe> <sdl_test_desktop>}
DESKTOP=${2:-}
SCREEN_W=1024
SCREEN_H=768

skip_unless_tools "the SDL window test" "xvfb x11-xkb-utils xdotool x11-utils imagemagick" Xvfb xdotool xwininfo setxkbmap import
if [[ -z "$DESKTOP" || ! -x "$DESKTOP" ]]; then
    echo "FAIL: sdl_test_desktop was not built (it needs libx11-dev and libxfixes-dev)"
    exit 1
fi

start_work sdl_window_test
OUT="$WORK/app.out"

# ---- no display: one line that says so, exit code not 0 --------------------------------
expect_no_display . "no display found (DISPLAY is not set); run it on a desktop or under xvfb-run" "$PROBE"

# ---- a private X server on a free display number ---------------------------------------
start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"

# A 4 x 4 pointer with its hot spot at (1, 2): 32-bit pixels, all opaque red but the
# last, and an empty AND mask.
CURSOR_FILE="$WORK/test.cur"
{
    printf '\x00\x00\x02\x00\x01\x00'                                         # cursor directory, 1 image
    printf '\x04\x04\x00\x00\x01\x00\x02\x00\x78\x00\x00\x00\x16\x00\x00\x00' # 4 x 4, hot (1, 2), 120 bytes at 22
    printf '\x28\x00\x00\x00\x04\x00\x00\x00\x08\x00\x00\x00\x01\x00\x20\x00' # header: 4 x (2 * 4), 32 bits
    printf '\x00%.0s' $(seq 24)
    for _ in $(seq 15); do printf '\x00\x00\xff\xff'; done
    printf '\x00\x00\x00\x00'
    printf '\x00%.0s' $(seq 16) # AND mask
} >"$CURSOR_FILE"

consumed=0  # lines of the probe's output already matched
start_probe() {
    consumed=0
    start_program . "$PROBE" "$CURSOR_FILE"
}

# Waits for an exact line after the last one matched; keeps the order of events.
expect_line() {
    local want=$1 n
    for _ in $(seq 100); do
        n=$(tail -n +$((consumed + 1)) "$OUT" | grep -n -F -x -m1 -- "$want" | cut -d: -f1)
        if [[ -n "$n" ]]; then
            consumed=$((consumed + n))
            pass "$want"
            return 0
        fi
        sleep 0.05
    done
    fail "expected \"$want\"; the probe printed after line $consumed:"
    tail -n +$((consumed + 1)) "$OUT" | sed 's/^/    /'
    return 1
}

wait_ready() {
    for _ in $(seq 200); do
        grep -q '^ready ' "$OUT" && { consumed=$(grep -n -m1 '^ready ' "$OUT" | cut -d: -f1); return 0; }
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: the probe did not show its window; stderr: $(cat "$WORK/app.err")"
    exit 1
}

window_id() { xdotool search --name '^probe$' | head -n1; }
# The message box's id once it is on the screen (focusing it earlier fails).
box_id() { named_window "probe question"; }
wait_box() { wait_named "probe question" 100; }

# x y "r g b" what: the colour at a screen position, retried briefly because the
# program presents when it next waits for input.
expect_pixel() {
    local x=$1 y=$2 want=$3 what=$4 got=""
    for _ in $(seq 30); do
        raw_shot
        got=$(raw_pixel "$x" "$y")
        [[ "$got" == "$want" ]] && { pass "pixel ($x, $y) = $want: $what"; return 0; }
        sleep 0.1
    done
    fail "pixel ($x, $y) is ($got), expected ($want): $what"
}

# ---- the window and its first frame -----------------------------------------------------
start_probe
wait_ready
WID=$(window_id)
geometry=$(xdotool getwindowgeometry "$WID" 2>&1 | tr -s ' \n' ' ')
if [[ "$geometry" == *"Position: 0,0 "* && "$geometry" == *"Geometry: 200x300"* ]]; then
    pass "window at (0, 0), 200 x 300"
else
    fail "window geometry: $geometry"
fi

raw_shot
[[ $(stat -c %s "$WORK/screen.rgb") -eq $((SCREEN_W * SCREEN_H * 3)) ]] || fail "screenshot has the wrong size: $(cat "$WORK/import.err")"
# x y colour what (fill_rectangle border blue, inside orange; a green line; two pixels)
while read -r x y r g b what; do
    expect_pixel "$x" "$y" "$r $g $b" "$what"
done <<'EOF'
20 30 0 0 255 rectangle border, top-left corner
60 80 0 0 255 rectangle border, bottom-right corner
20 80 0 0 255 rectangle border, bottom-left corner
21 31 255 128 0 rectangle inside, first pixel
59 79 255 128 0 rectangle inside, last pixel
40 55 255 128 0 rectangle inside
61 55 0 0 0 right of the rectangle
40 81 0 0 0 below the rectangle
19 30 0 0 0 left of the rectangle
100 150 0 200 50 line start
179 150 0 200 50 line, last pixel
180 150 0 0 0 line end is left out
140 149 0 0 0 above the line
150 250 10 20 30 single pixel
151 250 0 0 0 beside the single pixel
199 299 255 255 255 last pixel of the window
EOF

# ---- mouse: motion, then a click seen as BUTTON_DOWN then BUTTON_UP in the left slot ----
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool mousemove --sync 50 60
expect_line "WM_MOUSEMOVE x=50 y=60 left=POINTER_MOVED"
xdotool click 1
expect_line "WM_LBUTTONDOWN x=50 y=60 left=BUTTON_DOWN"
expect_line "WM_LBUTTONUP x=50 y=60 left=BUTTON_UP"
xdotool click 3
expect_line "WM_RBUTTONDOWN x=50 y=60 left=POINTER_MOVED"
expect_line "WM_RBUTTONUP x=50 y=60 left=POINTER_MOVED"

# ---- pointer shapes over the window: a cursor file, a file that fails, the arrow --------
arrow=$("$DESKTOP" cursor)
if [[ -n "$arrow" && "$arrow" != *"opaque 0" && "$arrow" != "cursor 1x1 "* ]]; then
    pass "the arrow shows at start: $arrow"
else
    fail "no visible arrow at start: $arrow"
fi
expect_cursor() {
    local want=$1 what=$2 got=""
    for _ in $(seq 40); do
        got=$("$DESKTOP" cursor)
        [[ "$got" == "$want" ]] && { pass "$what: $got"; return 0; }
        sleep 0.05
    done
    fail "$what: $got, expected $want"
}
xdotool key f
expect_cursor "cursor 4x4 hot 1,2 opaque 15" "the cursor file's shape and hot spot"
xdotool key g
expect_cursor "$arrow" "a cursor file that fails to load: the arrow, never no pointer"
xdotool key h
expect_cursor "$arrow" "the arrow again"

# ---- keys: virtual-key codes; Alt and F10 are system keys that leave last_key alone ----
while read -r key vk; do
    xdotool key "$key"
    expect_line "WM_KEYDOWN vk=$vk last_key=$vk caps=0 pointer=50,60"
    expect_line "WM_KEYUP vk=$vk last_key=0x00 caps=0 pointer=50,60"
done <<'EOF'
a 0x41
z 0x5A
7 0x37
Return 0x0D
Escape 0x1B
Tab 0x09
BackSpace 0x08
space 0x20
F1 0x70
F12 0x7B
Left 0x25
Down 0x28
Insert 0x2D
Delete 0x2E
Home 0x24
Prior 0x21
Next 0x22
Pause 0x13
Print 0x2C
Scroll_Lock 0x91
EOF
xdotool key alt
expect_line "WM_SYSKEYDOWN vk=0x12 last_key=0x00 caps=0 pointer=50,60"
expect_line "WM_SYSKEYUP vk=0x12 last_key=0x00 caps=0 pointer=50,60"
xdotool key F10
expect_line "WM_SYSKEYDOWN vk=0x79 last_key=0x00 caps=0 pointer=50,60"
xdotool keydown shift
expect_line "WM_KEYDOWN vk=0x10 last_key=0x10 caps=0 pointer=50,60"
xdotool keyup shift
expect_line "WM_KEYUP vk=0x10 last_key=0x00 caps=0 pointer=50,60"

# ---- the pointer where xdotool put it, also outside the window and past the screen edge -
xdotool mousemove --sync 700 500
xdotool key p
expect_line "WM_KEYDOWN vk=0x50 last_key=0x50 caps=0 pointer=700,500"
xdotool mousemove 5000 5000  # the server stops the pointer at the screen's last pixel
xdotool key p
expect_line "WM_KEYDOWN vk=0x50 last_key=0x50 caps=0 pointer=$((SCREEN_W - 1)),$((SCREEN_H - 1))"
xdotool mousemove --sync 700 500

# ---- Caps Lock toggles on and off ----------------------------------------------------------
xdotool key Caps_Lock
expect_line "WM_KEYDOWN vk=0x14 last_key=0x14 caps=1 pointer=700,500"
xdotool key p
expect_line "WM_KEYDOWN vk=0x50 last_key=0x50 caps=1 pointer=700,500"
xdotool key Caps_Lock
expect_line "WM_KEYDOWN vk=0x14 last_key=0x14 caps=0 pointer=700,500"
xdotool key p
expect_line "WM_KEYDOWN vk=0x50 last_key=0x50 caps=0 pointer=700,500"

# ---- drawing after start reaches the screen when the program next waits ----------------
xdotool key d
expect_line "WM_KEYDOWN vk=0x44 last_key=0x44 caps=0 pointer=700,500"
expect_pixel 150 40 "255 0 255" "rectangle drawn after a key press"
expect_pixel 119 40 "0 0 0" "left of that rectangle"

# ---- message boxes: Enter takes the first button, Escape Cancel where there is one -----
while read -r key button answer what; do
    xdotool windowfocus --sync "$WID"
    xdotool key "$key"
    if BOX=$(wait_box); then
        xdotool windowfocus --sync "$BOX"
        xdotool key "$button"
        expect_line "answer $answer" && pass "$what"
    else
        fail "no message box appeared for $what"
    fi
done <<'EOF'
m Return 1 OK / Cancel, Enter: OK
m Escape 2 OK / Cancel, Escape: Cancel
y Return 6 Yes / No, Enter: Yes
EOF
xdotool windowfocus --sync "$WID"
xdotool key y
if BOX=$(wait_box); then
    xdotool windowfocus --sync "$BOX"
    xdotool key Escape
    sleep 0.5
    if [[ -n "$(box_id)" ]] && ! tail -n +$((consumed + 1)) "$OUT" | grep -q '^answer'; then
        pass "Yes / No, Escape: nothing (there is no Cancel)"
    else
        fail "Escape closed a Yes / No box"
    fi
    "$DESKTOP" close "$BOX"
    expect_line "answer 7" && pass "Yes / No closed without a button: No"
else
    fail "no message box appeared for Yes / No"
fi

# ---- keyboard layouts: the layout's name, and letters where the layout puts them -------
xdotool windowfocus --sync "$WID"
while read -r layout name; do
    setxkbmap -layout "$layout"
    xdotool key F2
    expect_line "layout $name"
done <<'EOF'
de 00000407
gr 00000408
us 00000409
EOF
setxkbmap -layout de
xdotool key z  # on the key that is Y on a US keyboard
expect_line "WM_KEYDOWN vk=0x5A last_key=0x5A caps=0 pointer=700,500"
setxkbmap -layout us

# ---- moved far off the screen and back: no crash, and it shows its pixels again --------
xdotool windowfocus --sync "$WID"
xdotool key w
expect_line "WM_KEYDOWN vk=0x57 last_key=0x57 caps=0 pointer=700,500"
sleep 0.2
geometry=$(xdotool getwindowgeometry "$WID" 2>&1 | tr -s ' \n' ' ')
[[ "$geometry" == *"Position: -"* ]] && pass "off the screen: $geometry" || fail "not moved off the screen: $geometry"
xdotool key q
# The pointer is reported in the window's pixels: the screen's (700, 500) less the
# window's place, (-30000, 32767) as X keeps it (a coordinate has 16 bits there).
expect_line "WM_KEYDOWN vk=0x51 last_key=0x51 caps=0 pointer=30700,-32267"
sleep 0.2
geometry=$(xdotool getwindowgeometry "$WID" 2>&1 | tr -s ' \n' ' ')
[[ "$geometry" == *"Position: 0,0 "* ]] && pass "back at (0, 0)" || fail "not back at (0, 0): $geometry"
expect_pixel 40 55 "255 128 0" "rectangle inside, after coming back"
expect_pixel 150 40 "255 0 255" "the later rectangle, after coming back"

# ---- closed the way a window manager closes it: exit code 0 -----------------------------
"$DESKTOP" close "$WID"
expect_line "WM_CLOSE"
expect_line "WM_QUIT"
wait_end 5
[[ "$rc" == 0 ]] && pass "window-manager close: exit code 0" || fail "window-manager close: exit code $rc; stderr: $(cat "$WORK/app.err")"
grep -q '^error:' "$OUT" && fail "$(grep '^error:' "$OUT")"

# ---- the window destroyed by another program: still a clean end -------------------------
start_probe
wait_ready
xdotool windowclose "$(window_id)"
expect_line "WM_CLOSE"
wait_end 5
[[ "$rc" == 0 ]] && pass "window destroyed from outside: exit code 0" || fail "window destroyed from outside: exit code $rc; stderr: $(cat "$WORK/app.err")"

# ---- a termination request closes the window too ----------------------------------------
start_probe
wait_ready
kill -TERM "$APP_PID"
expect_line "WM_CLOSE"
wait_end 5
[[ "$rc" == 0 ]] && pass "SIGTERM: exit code 0" || fail "SIGTERM: exit code $rc; stderr: $(cat "$WORK/app.err")"

# ---- maximised styles: the client area covers the screen, and the surface follows --------
for style in 6 7; do
    consumed=0
    start_program . "$PROBE" --style "$style" "$CURSOR_FILE"
    wait_ready
    expect_line "surface $SCREEN_W $SCREEN_H"
    geometry=$(xwininfo -id "$(window_id)" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    [[ "$geometry" == "${SCREEN_W}x${SCREEN_H}" ]] && pass "style $style: the window is ${geometry}" ||
        fail "style $style: the window is $geometry, not ${SCREEN_W}x${SCREEN_H}"
    kill -TERM "$APP_PID"
    wait_end 5
done

finish_checks
