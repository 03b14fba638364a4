#!/usr/bin/env bash
# Start-up cost of the Windows hueprobe under Wine on Xvfb, beside its floor (a bare
# Win32 window program under the same Wine) and beside the Linux hueprobe:
#   - process start to the first presented frame (median of 10 runs, with a kept
#     wineserver as on a desktop session), and the CPU time the program used until then,
#   - resident memory once the window is up,
#   - CPU used over 10 s while the window waits for input.
# Usage: bench/wine_start_bench.sh HUEPROBE.EXE BARE_WIN32_WINDOW.EXE [LINUX_HUEPROBE]
# Targets: the Windows hueprobe within 1.5 x the floor's time; idle CPU <= 0.2 % of a core.
set -eu
source "$(dirname "$0")/../tests/window/lib.sh"
ROOT=$(cd "$(dirname "$0")/.." && pwd)

HUEPROBE_EXE=$(realpath "${1:?usage: wine_start_bench.sh HUEPROBE.EXE BARE_WIN32_WINDOW.EXE [LINUX_HUEPROBE]}")
BARE_EXE=$(realpath "${2:?usage: wine_start_bench.sh HUEPROBE.EXE BARE_WIN32_WINDOW.EXE [LINUX_HUEPROBE]}")
LINUX_HUEPROBE=${3:+$(realpath "$3")}
RUNS=10
IDLE_SECONDS=10
skip_unless_tools "the Wine start-up benchmark" "xvfb wine" Xvfb wineserver

start_work wine_start_bench
start_xvfb "$WORK" || exit 1
# The window tests' prefix, its server and desktop started on this display.
trap 'end_wine_desktop; end_work' EXIT
start_wine_desktop "$(dirname "$HUEPROBE_EXE")/wineprefix-desktop" >/dev/null || exit 1

# Starts a program from the resource folder; sets START_US (wall clock just before the
# start) and APP_PID, and waits for its first frame.
launch() { launch_timed 2000 "$ROOT/resources" "$@"; }
stop() {
    stop_program
    sleep 0.2  # Wine lets go of the window
}

# measure NAME COMMAND...: prints the figures of one program.
measure() {
    local name=$1 ms_list=() cpu_list=()
    shift
    launch "$@"  # a warm-up: the first start fills the caches
    stop
    for _ in $(seq $RUNS); do
        launch "$@"
        read -r _ _ frame_ns cpu_ns < <(tr -d '\r' <"$WORK/app.err" | grep -m1 '^first frame ')
        ms_list+=("$(awk -v r="$frame_ns" -v s="$START_US" 'BEGIN{printf "%.1f", (r / 1000 - s) / 1000}')")
        cpu_list+=("$(awk -v c="$cpu_ns" 'BEGIN{printf "%.1f", c / 1e6}')")
        stop
    done
    launch "$@"
    sleep 1
    local rss_kb t0 t1
    rss_kb=$(awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status")
    t0=$(cpu_ticks "$APP_PID")
    sleep $IDLE_SECONDS
    t1=$(cpu_ticks "$APP_PID")
    stop
    MEDIAN=$(median "${ms_list[@]}")
    echo "$name:"
    echo "  start to first frame: median $MEDIAN ms of $RUNS runs (${ms_list[*]} ms)"
    echo "  CPU used until then:  median $(median "${cpu_list[@]}") ms"
    awk -v k="$rss_kb" 'BEGIN{printf "  resident memory:      %.1f MB\n", k / 1024}'
    echo "  idle CPU over $IDLE_SECONDS s:    $(cpu_percent $((t1 - t0)) $IDLE_SECONDS)"
}

measure "bare Win32 window under Wine (the floor)" "$WINE_RUN" "$BARE_EXE"
floor=$MEDIAN
measure "hueprobe.exe under Wine" "$WINE_RUN" "$HUEPROBE_EXE"
awk -v h="$MEDIAN" -v f="$floor" 'BEGIN{printf "  against the floor:    %.2f x  [target <= 1.5 x]\n", h / f}'
[[ -n "$LINUX_HUEPROBE" ]] && measure "hueprobe on Linux (SDL)" "$LINUX_HUEPROBE"
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
