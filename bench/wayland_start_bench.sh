#!/usr/bin/env bash
# Start-up cost of hueprobe on a Wayland desktop (sway, headless, software-rendered, as
# the Wayland window test runs it), beside its floor (bench/bare_wayland_window.cpp: a
# toplevel and one filled shared-memory buffer) and beside hueprobe on X11 (Xvfb):
#   - process start to the first frame (median of 10 runs), and the CPU time used then,
#   - resident memory once the window is up,
#   - CPU used over 10 s while the window waits for input.
# Usage: bench/wayland_start_bench.sh HUEPROBE BARE_WAYLAND_WINDOW INPUT_DEVICES
# Targets: hueprobe on Wayland within 1.5 x the floor's time; resident memory within
# 2 MB of hueprobe's on X11; idle CPU 0.00 %.
set -eu
source "$(dirname "$0")/../tests/window/lib.sh"
ROOT=$(cd "$(dirname "$0")/.." && pwd)

usage="usage: wayland_start_bench.sh HUEPROBE BARE_WAYLAND_WINDOW INPUT_DEVICES"
HUEPROBE=$(realpath "${1:?$usage}")
BARE=$(realpath "${2:?$usage}")
DEVICES=$(realpath "${3:?$usage}")
RUNS=10
IDLE_SECONDS=10
skip_unless_tools "the Wayland start-up benchmark" "sway xvfb" sway Xvfb

start_work wayland_start_bench
# The programs and their files where the desktop's user can read them.
mkdir -p "$WORK/programs"
cp -r "$ROOT/resources" "$WORK/programs/resources"
cp "$HUEPROBE" "$BARE" "$DEVICES" "$WORK/programs/"
chmod -R a+rX "$WORK/programs"
start_sway "$WORK/programs/$(basename "$DEVICES")" || exit 1
XVFB_SOCKET_WORK=$WORK
start_xvfb "$XVFB_SOCKET_WORK" || exit 1

# measure NAME X11|WAYLAND PROGRAM: prints the figures of one program; MEDIAN and
# RSS_KB are its start-up median and resident memory.
measure() {
    local name=$1 where=$2 program=$3 ms_list=() cpu_list=() run
    run() {
        if [[ $where == WAYLAND ]]; then
            launch_timed 2000 "$WORK/programs/resources" "${WL_AS[@]}" "${WL_ENV[@]}" DIRIDODUR_FRAME_LOG=1 "$program"
        else
            launch_timed 2000 "$WORK/programs/resources" "$program"
        fi
    }
    run  # a warm-up: the first start fills the caches
    stop_program
    for _ in $(seq $RUNS); do
        run
        read -r _ _ frame_ns cpu_ns < <(grep -m1 '^first frame ' "$WORK/app.err")
        ms_list+=("$(awk -v r="$frame_ns" -v s="$START_US" 'BEGIN{printf "%.1f", (r / 1000 - s) / 1000}')")
        cpu_list+=("$(awk -v c="$cpu_ns" 'BEGIN{printf "%.1f", c / 1e6}')")
        stop_program
    done
    run
    sleep 1
    local t0 t1
    RSS_KB=$(awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status")
    t0=$(cpu_ticks "$APP_PID")
    sleep $IDLE_SECONDS
    t1=$(cpu_ticks "$APP_PID")
    stop_program
    MEDIAN=$(median "${ms_list[@]}")
    echo "$name:"
    echo "  start to first frame: median $MEDIAN ms of $RUNS runs (${ms_list[*]} ms)"
    echo "  CPU used until then:  median $(median "${cpu_list[@]}") ms"
    awk -v k="$RSS_KB" 'BEGIN{printf "  resident memory:      %.1f MB\n", k / 1024}'
    echo "  idle CPU over $IDLE_SECONDS s:    $(cpu_percent $((t1 - t0)) $IDLE_SECONDS)"
}

measure "bare wl_shm window (the floor)" WAYLAND "$WORK/programs/$(basename "$BARE")"
floor=$MEDIAN
measure "hueprobe on Wayland" WAYLAND "$WORK/programs/$(basename "$HUEPROBE")"
wayland_rss=$RSS_KB
awk -v h="$MEDIAN" -v f="$floor" 'BEGIN{printf "  against the floor:    %.2f x  [target <= 1.5 x]\n", h / f}'
measure "hueprobe on X11 (SDL, Xvfb)" X11 "$HUEPROBE"
awk -v w="$wayland_rss" -v x="$RSS_KB" \
    'BEGIN{printf "resident memory, Wayland less X11: %+.1f MB  [target <= 2 MB]\n", (w - x) / 1024}'
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
