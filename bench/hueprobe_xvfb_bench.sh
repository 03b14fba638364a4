#!/usr/bin/env bash
# hueprobe in a real window under Xvfb, started from its resource folder:
#   - process start to the first presented frame (median of 10 runs),
#   - resident memory after start,
#   - CPU used over 10 s while the pointer rests over the palette,
#   - CPU used over 10 s of picking with the space bar (the swatch following the pointer),
#   - CPU used over 10 s while a text box is being edited and no key comes.
# Usage: bench/hueprobe_xvfb_bench.sh [path/to/hueprobe] [resource folder]
# Targets: <= 60 ms, <= 25 MB, <= 0.3 %, <= 5 %, <= 1 % of a core.
set -eu
source "$(dirname "$0")/../tests/window/lib.sh"

APP=$(realpath "${1:-build/hueprobe}")
RESOURCES=$(realpath "${2:-resources}")
RUNS=10
SECONDS_MEASURED=10
[[ -x "$APP" ]] || { echo "no hueprobe at $APP (build the hueprobe target)"; exit 2; }
skip_unless_tools "the hueprobe benchmark" "xvfb xdotool" Xvfb xdotool

start_work hueprobe_bench

start_xvfb "$WORK" || exit 1

launch() { launch_timed 400 "$RESOURCES" "$APP"; }
ticks() { cpu_ticks "$APP_PID"; }

ms_list=()
for _ in $(seq $RUNS); do
    xdotool mousemove 600 600
    launch
    read -r _ _ frame_ns _ < <(grep -m1 '^first frame ' "$WORK/app.err")
    ms_list+=("$(awk -v r="$frame_ns" -v s="$START_US" 'BEGIN{printf "%.1f", (r / 1000 - s) / 1000}')")
    stop_program
done

launch
sleep 0.5
rss_kb=$(awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status")

xdotool mousemove 60 245
sleep 0.5
t0=$(ticks); sleep $SECONDS_MEASURED; t1=$(ticks)
resting=$((t1 - t0))

xdotool key space
sleep 0.3
t0=$(ticks)
end=$((SECONDS + SECONDS_MEASURED))
x=30
while ((SECONDS < end)); do  # the pointer wanders over the palette while picking
    x=$(((x + 7) % 150 + 25))
    xdotool mousemove "$x" 245
    sleep 0.05
done
t1=$(ticks)
picking=$((t1 - t0))
xdotool key space
sleep 0.3

xdotool mousemove 90 22 click 1
sleep 0.5
t0=$(ticks); sleep $SECONDS_MEASURED; t1=$(ticks)
editing=$((t1 - t0))
stop_program

echo "start to first presented frame: median $(median "${ms_list[@]}") ms of $RUNS runs (${ms_list[*]} ms)  [target <= 60 ms]"
echo "load average while measuring:   $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
awk -v k="$rss_kb" 'BEGIN{printf "resident memory after start:    %.1f MB (VmRSS %d kB)  [target <= 25 MB]\n", k / 1024, k}'
echo "CPU, pointer resting on palette: $(cpu_percent $resting $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 0.3 %]"
echo "CPU while picking:               $(cpu_percent $picking $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 5 %]"
echo "CPU while editing, no key:       $(cpu_percent $editing $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 1 %]"
