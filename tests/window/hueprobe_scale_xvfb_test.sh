#!/usr/bin/env bash
# hueprobe on a high-density desktop (Xft.dpi 192, loaded with xrdb, as desktops do):
# its window is twice as large and every pixel a 2 x 2 block, so the picture reduced by
# point sampling is the one of a normal desktop pixel for pixel; clicks, a space-bar
# pick and Exit land where the person sees them. DIRIDODUR_SCALE overrides the desktop,
# and a value it cannot take is refused in one line. Bare Xvfb, then under openbox.
# With the test desktop helper (XFixes), the pointer shape over a button is enlarged too.
# Usage: hueprobe_scale_xvfb_test.sh <hueprobe> <resource folder> [<sdl_test_desktop>]
# Exit 77 (skipped) only when Xvfb, xdotool, xrdb, xwininfo, openbox or ImageMagick are missing.
set -u
source "$(dirname "$0")/lib.sh"

HUEPROBE=${1:?usage: hueprobe_scale_xvfb_test.sh <hueprobe> <resource folder>}
RESOURCES=${2:?usage: hueprobe_scale_xvfb_test.sh <hueprobe> <resource folder>}
DESKTOP=${3:-}

skip_unless_tools "the scaled hueprobe window test" "xvfb xdotool x11-xserver-utils x11-utils openbox imagemagick" \
    Xvfb xdotool xrdb xwininfo openbox import convert compare

start_work hueprobe_scale_xvfb_test

# Room for the window at scale 3 (600 x 900).
start_xvfb "$WORK" 1280x1024 || exit 1

# start NAME [VAR=value...]: hueprobe with that environment, pointer out of the way.
start() {
    local name=$1
    shift
    xdotool mousemove 1270 1010
    (cd "$RESOURCES" && exec env "$@" "$HUEPROBE") >"$WORK/$name.out" 2>"$WORK/$name.err" &
    APP_PID=$!
    if ! timeout 10 xdotool search --sync --onlyvisible --name '^Hueprobe 0\.01$' >"$WORK/$name.wid" 2>/dev/null; then
        fail "$name: hueprobe showed no window; stderr: $(cat "$WORK/$name.err")"
        return 1
    fi
    sleep 0.5  # the first pass of the main loop repaints with the read-outs
}
# expect_geometry NAME "WxH+X+Y": the window's size and place on the screen.
expect_geometry() {
    local got
    got=$(window_place "$(head -n1 "$WORK/$1.wid")")
    if [[ "$got" == "$2" ]]; then pass "$1: the window is $got"; else fail "$1: the window is $got, expected $2"; fi
}
# cursor_over NAME X Y: the pointer shape on screen with the pointer at (X, Y), as
# "cursor <w>x<h> hot <x>,<y> opaque <n>" in $WORK/NAME.cursor.
cursor_over() {
    xdotool mousemove "$2" "$3"
    sleep 0.4
    [[ -n "$DESKTOP" ]] && "$DESKTOP" cursor >"$WORK/$1.cursor"
}
# expect_exit NAME X Y: a click on Exit at (X, Y) ends the program with 0.
expect_exit() {
    click "$2" "$3"
    wait_end 3
    if [[ "$rc" == 0 ]]; then pass "$1: Exit ends hueprobe with 0"; else fail "$1: after Exit: $rc"; fi
    [[ "$rc" == timeout ]] && kill "$APP_PID" 2>/dev/null
    APP_PID=""
}

# ---- a normal desktop: the picture to compare with --------------------------------------
xrdb -load /dev/null
if start plain; then
    expect_geometry plain "200x300+0+0"
    shot plain
    convert "$WORK/plain.png" -crop 200x300+0+0 +repage "$WORK/plain_window.png"
    cursor_over plain 93 281
    expect_exit plain 93 281
fi

# ---- Xft.dpi 192: scale 2 ---------------------------------------------------------------
echo "Xft.dpi: 192" | xrdb -load -
if start dense; then
    expect_geometry dense "400x600+0+0"
    if [[ -s "$WORK/dense.err" ]]; then fail "dense: stderr: $(cat "$WORK/dense.err")"; fi
    shot dense
    convert "$WORK/dense.png" -crop 400x600+0+0 +repage -sample 50% "$WORK/dense_window.png"
    diff=$(compare -metric AE "$WORK/plain_window.png" "$WORK/dense_window.png" null: 2>&1)
    if [[ "$diff" == 0 ]]; then pass "dense: reduced by 2 it is the plain picture pixel for pixel"
    else fail "dense: reduced by 2, $diff pixels differ from the plain picture"; fi
    # Each library pixel is a whole 2 x 2 block: the odd rows and columns repeat the even.
    convert "$WORK/dense.png" -crop 400x600+0+0 +repage -sample 50% -scale 200% "$WORK/dense_blocks.png"
    convert "$WORK/dense.png" -crop 400x600+0+0 +repage "$WORK/dense_crop.png"
    diff=$(compare -metric AE "$WORK/dense_crop.png" "$WORK/dense_blocks.png" null: 2>&1)
    if [[ "$diff" == 0 ]]; then pass "dense: every pixel is a 2 x 2 block"
    else fail "dense: $diff pixels break the blocks"; fi

    # (202, 52) is (101, 26) of the library: the RED box.
    click 202 52
    for k in BackSpace 2 5 5 Return; do tap "$k"; done
    sleep 0.5
    shot typed
    expect_pixel typed 200 420 "255,0,0" "dense: the swatch after typing 255 into RED"
    expect_pixel typed 201 421 "255,0,0" "dense: the same block's far pixel"
    expect_pixel typed 42 402 "255,0,0" "dense: the swatch's top-left corner"

    # A pick with the pointer on the second pixel of a block takes the block's colour.
    xdotool mousemove 120 500
    sleep 0.2
    tap space
    xdotool mousemove 241 481
    sleep 0.4
    shot picking
    want=$(pixel picking 241 481)
    beside=$(pixel picking 242 481)
    if [[ "$want" != "$beside" ]]; then pass "dense: the palette changes colour at the next block ($want, $beside)"
    else fail "dense: the palette shows $want in two blocks side by side; the pick proves nothing"; fi
    expect_pixel picking 200 420 "$want" "dense: the swatch follows the pointer"
    tap space
    sleep 0.5
    xdotool mousemove 300 20
    sleep 0.3
    shot picked
    expect_pixel picked 200 420 "$want" "dense: the picked colour stays in the swatch"
    # Over Exit the pointer takes its shape from a pointer file: each of its pixels a
    # 2 x 2 block too, the hot spot where the person sees it.
    cursor_over dense 186 562
    if [[ -n "$DESKTOP" ]]; then
        read -r _ size _ hot _ opaque <"$WORK/plain.cursor"
        w=${size%x*} h=${size#*x} hx=${hot%,*} hy=${hot#*,}
        want="cursor $((2 * w))x$((2 * h)) hot $((2 * hx)),$((2 * hy)) opaque $((4 * opaque))"
        got=$(cat "$WORK/dense.cursor")
        if [[ "$got" == "$want" ]]; then pass "dense: the pointer over Exit is enlarged ($(cat "$WORK/plain.cursor") -> $got)"
        else fail "dense: the pointer over Exit is \"$got\", expected \"$want\""; fi
    fi
    expect_exit dense 186 562
fi

# ---- DIRIDODUR_SCALE overrides the desktop ----------------------------------------------
if start three DIRIDODUR_SCALE=3; then
    expect_geometry three "600x900+0+0"
    expect_exit three 279 843
fi
if start refused DIRIDODUR_SCALE=7; then
    expect_geometry refused "200x300+0+0"
    want="$(basename "$HUEPROBE"): DIRIDODUR_SCALE=7 is not 1, 2, 3 or 4; drawing at scale 1"
    got=$(cat "$WORK/refused.err")
    if [[ "$got" == "$want" ]]; then pass "refused: stderr is \"$want\""; else fail "refused: stderr is \"$got\""; fi
    expect_exit refused 93 281
fi

# ---- under a window manager -------------------------------------------------------------
start_openbox
if start managed; then
    expect_geometry managed "400x600+0+0"
    click 202 52
    for k in BackSpace 2 5 5 Return; do tap "$k"; done
    sleep 0.5
    shot managed
    expect_pixel managed 200 420 "255,0,0" "managed: the swatch after typing 255 into RED"
    expect_exit managed 186 562
fi

finish_checks
