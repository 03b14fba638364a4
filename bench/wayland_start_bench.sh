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

# measure NAME X11|WAYLAND PROGRAM: the figures of one program on that desktop.
measure() {
    if [[ $2 == WAYLAND ]]; then
        measure_start "$1" "$WORK/programs/resources" stop_program "${WL_AS[@]}" "${WL_ENV[@]}" DIRIDODUR_FRAME_LOG=1 "$3"
    else
        measure_start "$1" "$WORK/programs/resources" stop_program "$3"
    fi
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
