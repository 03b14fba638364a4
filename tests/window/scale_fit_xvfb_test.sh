#!/usr/bin/env bash
# On a dense desktop the scale the desktop asks for is lowered until the program's main
# window fits on the screen: a 150 % desktop (Xft.dpi 144, rounded to 2) on a 1600 x 1200
# screen draws the 1020 x 700 viewer at 1 (at 2 its right part and status line would be
# off the screen) and hueprobe at 2; a 125 % desktop (120) draws at 1; a 400 % desktop
# (384) on a 1024 x 768 screen draws hueprobe at 2, the largest at which it fits.
# DIRIDODUR_SCALE, the user's own word, is kept as it is. Bare Xvfb, then the first case
# under openbox.
# Usage: scale_fit_xvfb_test.sh <hueprobe> <diridodur-viewer> <resource folder>
# Exit 77 (skipped) only when Xvfb, xdotool, xrdb, xwininfo or openbox are missing.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: scale_fit_xvfb_test.sh <hueprobe> <diridodur-viewer> <resource folder>"
HUEPROBE=$(realpath "${1:?$usage}")
VIEWER=$(realpath "${2:?$usage}")
RESOURCES=$(realpath "${3:?$usage}")

skip_unless_tools "the scale fitting test" "xvfb xdotool x11-xserver-utils x11-utils openbox" \
    Xvfb xdotool xrdb xwininfo xprop openbox

start_work scale_fit_xvfb_test

# expect_placed WHAT viewer|hueprobe GEOMETRY [VAR=value...]: the program, started with
# that environment, shows its window with GEOMETRY ("WxH+X+Y"), and is ended.
expect_placed() {
    local what=$1 program=$HUEPROBE title='^Hueprobe 0\.01$' want=$3 wid got
    [[ $2 == viewer ]] && program=$VIEWER title='Diridodur viewer$'
    shift 3
    start_program "$RESOURCES" env "$@" "$program"
    wid=$(wait_window "$title" 30)
    if [[ -z "$wid" ]]; then
        fail "$what: no window; stderr: $(cat "$WORK/app.err")"
    else
        got=$(window_place "$wid")
        [[ "$got" == "$want" ]] && pass "$what: the window is $got" || fail "$what: the window is $got, expected $want"
    fi
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}
# One case a line: screen, Xft.dpi, program, the window expected, environment.
cases() {
    cat <<CASES
1600x1200 144 viewer 1020x700+0+0
1600x1200 144 hueprobe 400x600+0+0
1600x1200 120 hueprobe 200x300+0+0
1600x1200 144 viewer 2040x1400+0+0 DIRIDODUR_SCALE=2
1024x768 384 hueprobe 400x600+0+0
CASES
}
screen=""
while read -r size dpi program want env; do
    if [[ $size != "$screen" ]]; then
        if [[ -n $XVFB_PID ]]; then
            kill "$XVFB_PID"
            wait "$XVFB_PID" 2>/dev/null
        fi
        start_xvfb "$WORK" "$size" || exit 1
        screen=$size
    fi
    echo "Xft.dpi: $dpi" | xrdb -load -
    expect_placed "$size at Xft.dpi $dpi${env:+, $env}: $program" "$program" "$want" $env
done < <(cases)

# Under a window manager the usable area is what it leaves free; openbox without panels
# leaves the whole screen.
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
start_xvfb "$WORK" 1600x1200 || exit 1
start_openbox
echo "Xft.dpi: 144" | xrdb -load -
expect_placed "openbox, 1600x1200 at Xft.dpi 144: viewer" viewer 1020x700+0+0

finish_checks
