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

stop() {
    stop_program
    sleep 0.2  # Wine lets go of the window
}
measure() {
    local name=$1
    shift
    measure_start "$name" "$ROOT/resources" stop "$@"
}

measure "bare Win32 window under Wine (the floor)" "$WINE_RUN" "$BARE_EXE"
floor=$MEDIAN
measure "hueprobe.exe under Wine" "$WINE_RUN" "$HUEPROBE_EXE"
awk -v h="$MEDIAN" -v f="$floor" 'BEGIN{printf "  against the floor:    %.2f x  [target <= 1.5 x]\n", h / f}'
[[ -n "$LINUX_HUEPROBE" ]] && measure "hueprobe on Linux (SDL)" "$LINUX_HUEPROBE"
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
