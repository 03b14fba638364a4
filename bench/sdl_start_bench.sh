#!/usr/bin/env bash
# Start-up cost of a program on the SDL backend, measured with the SDL probe under Xvfb:
#   - process start to the first presented frame (median of 10 runs), and the CPU time
#     the program used until then (which, unlike the wall clock, other load on the
#     machine hardly changes),
#   - resident memory once the window is up,
#   - CPU used over 10 s while the window waits for input.
# Usage: bench/sdl_start_bench.sh [path/to/sdl_probe]   (default: build/tests/sdl_window/sdl_probe)
# Targets: <= 60 ms, <= 20 MB, <= 0.3 % of a core.
set -eu
source "$(dirname "$0")/../tests/window/lib.sh"

PROBE=${1:-build/tests/sdl_window/sdl_probe}
RUNS=10
IDLE_SECONDS=10
[[ -x "$PROBE" ]] || { echo "no probe at $PROBE (build the sdl_probe target)"; exit 2; }
skip_unless_tools "the start-up benchmark" "xvfb" Xvfb

start_work sdl_start_bench

start_xvfb "$WORK" || exit 1

# Starts the probe; sets START_US (wall clock just before the start) and APP_PID.
launch() {
    : >"$WORK/out"  # emptied here: the started probe empties it only when it runs
    START_US=${EPOCHREALTIME/./}
    "$PROBE" >"$WORK/out" 2>"$WORK/err" &
    APP_PID=$!
    for _ in $(seq 400); do
        # The whole line: the probe may be half-way through writing it.
        grep -q '^ready [0-9]* [0-9]*$' "$WORK/out" && [[ -z "$(tail -c1 "$WORK/out")" ]] && return 0
        sleep 0.005
    done
    echo "the probe did not start: $(cat "$WORK/err")"
    exit 1
}


ms_list=()
cpu_list=()
for _ in $(seq $RUNS); do
    launch
    read -r _ ready_ns cpu_ns < <(grep -m1 '^ready ' "$WORK/out")
    ms_list+=("$(awk -v r="$ready_ns" -v s="$START_US" 'BEGIN{printf "%.1f", (r / 1000 - s) / 1000}')")
    cpu_list+=("$(awk -v c="$cpu_ns" 'BEGIN{printf "%.1f", c / 1e6}')")
    stop_program
done

launch
sleep 0.5
rss_kb=$(awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status")
t0=$(cpu_ticks "$APP_PID")
sleep $IDLE_SECONDS
t1=$(cpu_ticks "$APP_PID")
stop_program

echo "start to first presented frame: median $(median "${ms_list[@]}") ms of $RUNS runs (${ms_list[*]} ms)  [target <= 60 ms]"
echo "CPU used until then:            median $(median "${cpu_list[@]}") ms (${cpu_list[*]} ms)"
echo "load average while measuring:   $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
awk -v k="$rss_kb" 'BEGIN{printf "resident memory after start:    %.1f MB (VmRSS %d kB)  [target <= 20 MB]\n", k / 1024, k}'
echo "idle CPU over $IDLE_SECONDS s:             $(cpu_percent $((t1 - t0)) $IDLE_SECONDS)  [target <= 0.3 %]"
