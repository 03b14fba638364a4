#!/usr/bin/env bash
# A program started in a folder without pointer files (as from its build folder): the
# pointer over its button is the system arrow, as over the rest of the window, under a
# bare X server and under a window manager; stderr names the missing file once.
# Usage: sdl_pointer_test.sh <sdl_pointer_probe> <sdl_test_desktop>
# Exit 77 (skipped) only when Xvfb or xdotool are missing.
set -u
source "$(dirname "$0")/lib.sh"

PROBE=${1:?usage: sdl_pointer_test.sh <sdl_pointer_probe> <sdl_test_desktop>}
DESKTOP=${2:-}
PROBE=$(realpath "$PROBE")

skip_unless_tools "the SDL pointer test" "xvfb xdotool" Xvfb xdotool
if [[ -z "$DESKTOP" || ! -x "$DESKTOP" ]]; then
    echo "FAIL: sdl_test_desktop was not built (it needs libx11-dev and libxfixes-dev)"
    exit 1
fi

start_work sdl_pointer_test

start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"
# The program's folder: nothing in it, so no Resources/Pointers/ either.
FOLDER="$WORK/program folder"
mkdir -p "$FOLDER"
OUT="$WORK/app.out"
ERR="$WORK/app.err"

wait_line() {
    local want=$1
    for _ in $(seq 200); do
        grep -q -F -x -- "$want" "$OUT" && return 0
        kill -0 "$APP_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# The pointer shape on the screen, retried until it is `want`; prints the last seen.
cursor_becomes() {
    local want=$1 got=""
    for _ in $(seq 40); do
        got=$("$DESKTOP" cursor)
        [[ "$got" == "$want" ]] && break
        sleep 0.05
    done
    echo "$got"
}

run_once() {
    local how=$1
    start_program "$FOLDER" "$PROBE"
    if ! wait_line "ready"; then
        fail "$how: the probe did not show its window; stderr: $(cat "$ERR")"
        return
    fi
    xdotool mousemove --sync 150 250
    sleep 0.2
    local arrow
    arrow=$("$DESKTOP" cursor)
    if [[ -n "$arrow" && "$arrow" != *"opaque 0" ]]; then
        pass "$how: the arrow off the button: $arrow"
    else
        fail "$how: no visible arrow off the button: $arrow"
    fi
    xdotool mousemove --sync 50 70
    if wait_line "hover ok"; then
        local over
        over=$(cursor_becomes "$arrow")
        [[ "$over" == "$arrow" ]] && pass "$how: over the button, the arrow still: $over" ||
            fail "$how: over the button the pointer is $over, not the arrow $arrow"
    else
        fail "$how: the pointer over the button was not seen; printed: $(cat "$OUT")"
    fi
    # Off and on again: the missing files are not named again.
    xdotool mousemove --sync 150 250
    wait_line "hover -"
    xdotool mousemove --sync 50 70
    sleep 0.3
    local select_lines lines
    select_lines=$(grep -c -F "$FOLDER/Resources/Pointers/Select.cur" "$ERR")
    lines=$(wc -l <"$ERR")
    [[ "$select_lines" == 1 ]] && pass "$how: stderr names Select.cur once" ||
        fail "$how: stderr names Select.cur $select_lines times: $(cat "$ERR")"
    # Select.cur, and Arrow.cur (asked for when the pointer left the button).
    [[ "$lines" == 2 ]] && pass "$how: two lines on stderr, one per missing file" ||
        fail "$how: $lines lines on stderr: $(cat "$ERR")"
    xdotool click 1
    expect_end 5 "$how: a click on the button did not end the probe"
    if [[ $rc != timeout ]]; then
        [[ $rc == 0 ]] && pass "$how: clicked, exit code 0" || fail "$how: exit code $rc"
    fi
}

run_once "bare X server"
if command -v openbox >/dev/null 2>&1; then
    start_openbox
    run_once "openbox"
else
    echo "openbox is not installed: the window-manager run is left out"
fi

finish_checks
