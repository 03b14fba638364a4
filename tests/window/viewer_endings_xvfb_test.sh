#!/usr/bin/env bash
# Every way a person or the desktop ends the viewer, each many times in a row: Exit,
# SIGTERM, Alt+F4 under a window manager (openbox), its window destroyed by another
# program (xdotool windowclose) and its client killed (xdotool windowkill, as xkill
# does). Each run must end the process promptly, with exit code 0 (SIGTERM may also
# end it by the signal itself), leaving nothing behind; a hang is killed and counted.
# After Exit and Alt+F4 the process must also follow its window at once: the time from
# the window leaving the screen to the process's end is reported, and half a second
# (a lag a person notices) fails.
# Usage: viewer_endings_xvfb_test.sh <diridodur-viewer> <resource folder>
# DIRIDODUR_ENDING_RUNS sets the runs per way (default 5; 20 or more by hand).
# Exit 77 (skipped) only when Xvfb, xdotool or openbox are missing.
set -u
source "$(dirname "$0")/lib.sh"

VIEWER=${1:?usage: viewer_endings_xvfb_test.sh <diridodur-viewer> <resource folder>}
RESOURCES=${2:?usage: viewer_endings_xvfb_test.sh <diridodur-viewer> <resource folder>}
VIEWER=$(realpath "$VIEWER")
RUNS=${DIRIDODUR_ENDING_RUNS:-5}
# How long a program may take to end once asked (a sanitizer build runs slower).
LIMIT_MS=$((1000 * ${DIRIDODUR_TIME_FACTOR:-1}))
LAG_LIMIT_MS=$((LIMIT_MS / 2))

skip_unless_tools "the viewer endings test" "xvfb xdotool openbox" Xvfb xdotool openbox

start_work viewer_endings_test
trap '[[ -n "$APP_PID" ]] && kill -9 "$APP_PID" 2>/dev/null; end_work' EXIT

start_xvfb "$WORK" || exit 1

# Times are in milliseconds, read as $((${EPOCHREALTIME/./} / 1000)): no process is
# started for them, which on a busy machine would add to what is measured.

# One run: start the viewer, end it the given way; RESULT says how it went.
run_once() {  # way
    local way=$1 wid t0 rc ms gone=""
    start_program "$RESOURCES" "$VIEWER"
    wid=$(wait_window '^Diridodur viewer$' 10)
    if [[ -z "$wid" ]]; then
        kill -9 "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=""
        RESULT="no window ($(head -c 200 "$WORK/app.err"))"
        return
    fi
    sleep 0.2  # the first frame is shown
    case $way in
        Exit)
            xdotool mousemove 38 604 mousedown 1
            sleep 0.1
            t0=$((${EPOCHREALTIME/./} / 1000))
            xdotool mouseup 1
            ;;
        SIGTERM) t0=$((${EPOCHREALTIME/./} / 1000)); kill -TERM "$APP_PID" ;;
        Alt+F4) xdotool windowactivate --sync "$wid" 2>/dev/null; t0=$((${EPOCHREALTIME/./} / 1000)); xdotool key alt+F4 ;;
        windowclose) t0=$((${EPOCHREALTIME/./} / 1000)); xdotool windowclose "$wid" 2>/dev/null ;;
        windowkill) t0=$((${EPOCHREALTIME/./} / 1000)); xdotool windowkill "$wid" 2>/dev/null ;;
    esac
    # The Exit button shows its pressed look for 100 ms before it acts.
    local limit=$LIMIT_MS
    [[ $way == Exit ]] && limit=$((limit + 100))
    local watch_window=0
    [[ $way == Exit || $way == Alt+F4 ]] && watch_window=1
    while kill -0 "$APP_PID" 2>/dev/null && (($((${EPOCHREALTIME/./} / 1000)) - t0 < 5000)); do
        if ((watch_window)) && [[ -z $gone ]] && ! xwininfo -id "$wid" 2>/dev/null | grep -q IsViewable; then
            gone=$((${EPOCHREALTIME/./} / 1000))
        fi
        sleep 0.01
    done
    ms=$(($((${EPOCHREALTIME/./} / 1000)) - t0))
    # The process may end before the window is seen gone: no lag then.
    LAG=0
    [[ -n $gone ]] && LAG=$((t0 + ms - gone))
    if kill -0 "$APP_PID" 2>/dev/null; then
        kill -9 "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=""
        RESULT="hung (still running after $ms ms)"
        return
    fi
    wait "$APP_PID"
    rc=$?
    APP_PID=""
    if [[ $rc != 0 && ! ($way == SIGTERM && $rc == 143) ]]; then
        RESULT="exit code $rc ($(head -c 200 "$WORK/app.err"))"
    elif ((ms > limit)); then
        RESULT="ended after $ms ms"
    elif ((LAG > LAG_LIMIT_MS)); then
        RESULT="ended $LAG ms after its window"
    else
        RESULT="ok $ms"
    fi
}

for desktop in bare openbox; do
    ways=(Exit SIGTERM windowclose windowkill)
    if [[ $desktop == openbox ]]; then
        start_openbox
        ways+=(Alt+F4)
    fi
    for way in "${ways[@]}"; do
        bad=0 slowest=0 most_lag=0
        for ((i = 1; i <= RUNS; i++)); do
            run_once "$way"
            result=$RESULT
            if [[ $result == ok* ]]; then
                ms=${result#ok }
                ((ms > slowest)) && slowest=$ms
                ((LAG > most_lag)) && most_lag=$LAG
            else
                bad=$((bad + 1))
                echo "  $desktop, $way, run $i: $result"
            fi
        done
        if ((bad == 0)); then
            lag_note=""
            [[ $way == Exit || $way == Alt+F4 ]] && lag_note=", at most $most_lag ms after its window"
            pass "$desktop: $way ended the viewer cleanly $RUNS of $RUNS times (slowest $slowest ms$lag_note)"
        else
            fail "$desktop: $way failed $bad of $RUNS times"
        fi
    done
done

finish_checks
