#!/usr/bin/env bash
# Runs the effects probe in a real X server (Xvfb) and checks after each step what the
# screen shows while the probe is blocked and waits for no window input: an open
# off-screen buffer shows nothing, its end and each buffered effect show complete.
# Usage: sdl_effects_test.sh <sdl_effects_probe>
# Exit 77 (skipped) only when Xvfb or ImageMagick's import are missing.
set -u
source "$(dirname "$0")/lib.sh"

PROBE=${1:?usage: sdl_effects_test.sh <sdl_effects_probe>}
SCREEN_W=1024

skip_unless_tools "the SDL effects test" "xvfb imagemagick" Xvfb import

start_work sdl_effects_test
trap 'exec 4>&- 2>/dev/null; end_work' EXIT

start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"

OUT="$WORK/app.out"
mkfifo "$WORK/in"
"$PROBE" <"$WORK/in" >"$OUT" 2>"$WORK/app.err" &  # opens the pipe in the background
APP_PID=$!
exec 4>"$WORK/in"

# Waits until the probe has printed the line (it then blocks on its input).
wait_line() {
    for _ in $(seq 200); do
        grep -q -x -F -- "$1" "$OUT" && return 0
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: the probe did not print \"$1\"; stderr: $(cat "$WORK/app.err")"
    exit 1
}

# Checks "x y r g b what" lines (standard input) against a screenshot, with a few tries
# while the X server catches up; the probe itself is blocked and draws nothing meanwhile.
check() {
    local phase=$1 lines ok got
    lines=$(cat)
    for _ in $(seq 20); do
        raw_shot
        ok=1
        while read -r x y r g b what; do
            [[ "$(raw_pixel "$x" "$y")" == "$r $g $b" ]] || ok=0
        done <<<"$lines"
        ((ok)) && break
        sleep 0.1
    done
    while read -r x y r g b what; do
        got=$(raw_pixel "$x" "$y")
        if [[ "$got" == "$r $g $b" ]]; then
            pass "$phase: ($x, $y) = $got, $what"
        else
            fail "$phase: ($x, $y) is ($got), expected ($r $g $b), $what"
        fi
    done <<<"$lines"
}
next_step() { echo >&4; }

wait_line "ready"
check ready <<'END'
120 90 128 128 128 grey window
END
next_step

wait_line "phase offscreen-drawn"
check offscreen-drawn <<'END'
30 30 128 128 128 nothing of the buffer shows before its end
END
next_step

wait_line "phase offscreen-ended"
check offscreen-ended <<'END'
11 11 255 0 0 red block, first pixel
60 60 255 0 0 red block, last pixel
61 61 128 128 128 beside the block
END
next_step

wait_line "phase tiled"
check tiled <<'END'
2 2 0 0 255 first tile
120 90 0 0 255 middle
239 179 0 0 255 last tile at the corner
1 1 128 128 128 column and row 1 are not tiled
END
next_step

wait_line "phase dissolved"
check dissolved <<'END'
120 90 0 0 0 blackened
239 179 0 0 0 corner blackened
0 90 128 128 128 column 0 kept
END
next_step

wait_end 5
[[ $rc == 0 ]] && pass "probe ended with exit code 0" || fail "probe exit code $rc; stderr: $(cat "$WORK/app.err")"

finish_checks
