#!/usr/bin/env bash
# A program started with a show word on a real X server (Xvfb, no window manager):
# "hidden" withdraws its window once it appears; "normal" leaves it on the screen. The
# started program is the suite's own SDL probe, which records its process id on its
# window as toolkits do.
# Usage: sdl_started_program_test.sh <sdl_run_probe> <sdl_probe>
# Exit 77 (skipped) only when Xvfb, xdotool or xwininfo are missing.
set -u
source "$(dirname "$0")/lib.sh"

RUN_PROBE=${1:?usage: sdl_started_program_test.sh <sdl_run_probe> <sdl_probe>}
STARTED=${2:?usage: sdl_started_program_test.sh <sdl_run_probe> <sdl_probe>}

skip_unless_tools "the started-program test" "xvfb xdotool x11-utils" Xvfb xdotool xwininfo

start_work sdl_started_program_test
RUN_PID=""
STARTED_PID=""
trap '[[ -n "$RUN_PID" ]] && kill "$RUN_PID" 2>/dev/null; [[ -n "$STARTED_PID" ]] && kill "$STARTED_PID" 2>/dev/null; end_work' EXIT

start_xvfb "$WORK" || exit 1
echo "Xvfb on $DISPLAY"

# Map state of the started program's window ("IsViewable", "IsUnMapped"), asked
# after the starter has had time to act on it; the started program is ended after.
started_window_state() {
    local show=$1 id=""
    "$RUN_PROBE" "$show" 4 "$STARTED" >"$WORK/run.out" 2>"$WORK/run.err" &
    RUN_PID=$!
    for _ in $(seq 100); do
        STARTED_PID=$(pgrep -P "$RUN_PID" | head -n1)
        [[ -n "$STARTED_PID" ]] && id=$(xdotool search --pid "$STARTED_PID" 2>/dev/null | head -n1)
        [[ -n "$id" ]] && break
        sleep 0.1
    done
    sleep 1.5
    if [[ -n "$id" ]]; then
        xwininfo -id "$id" | sed -n 's/.*Map State: //p'
    else
        echo "no window"
    fi
    [[ -n "$STARTED_PID" ]] && kill "$STARTED_PID" 2>/dev/null
    wait "$RUN_PID" 2>/dev/null
    RUN_PID=""
    STARTED_PID=""
}

state=$(started_window_state normal)
[[ "$state" == "IsViewable" ]] && pass "normal: the started program's window is on the screen" ||
    fail "normal: the started program's window is $state"
state=$(started_window_state HIDDEN)
[[ "$state" == "IsUnMapped" ]] && pass "hidden: the started program's window was withdrawn" ||
    fail "hidden: the started program's window is $state"

finish_checks started-program
