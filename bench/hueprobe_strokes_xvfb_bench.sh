#!/usr/bin/env bash
# hueprobe in a real window under Xvfb, used with quick pointer strokes as a hand
# makes them (xdotool), started from its resource folder:
#   - resident memory after start,
#   - CPU at rest over 10 s, the pointer outside the window and resting on the palette,
#   - CPU over 10 s of picking while the pointer moves over the palette,
#   - second space press after 500 strokes: time from the press to the first present
#     after it (the swatch and read-outs updated; a present is made only when pixels
#     changed), median of 5 runs,
#   - how long the program keeps redrawing after 500 strokes end (the backlog), median,
#   - click on Exit after 500 strokes: time from the click to the end of the process,
#     median of 5 runs, and the same click without strokes (the pointer resting where
#     the strokes end): what the strokes leave behind shows as the ratio of the two.
# Both times start just before xdotool is started, so they include its start-up.
# Usage: bench/hueprobe_strokes_xvfb_bench.sh [path/to/hueprobe] [resource folder]
# Targets: <= 14 MB, <= 0.2 %, <= 3 %, <= 50 ms, <= 100 ms; after strokes at most
# 1.25 x + 20 ms of the click without them.
set -eu
source "$(dirname "$0")/../tests/window/lib.sh"

APP=$(realpath "${1:-build/hueprobe}")
RESOURCES=$(realpath "${2:-resources}")
RUNS=5
SECONDS_MEASURED=10
STROKES=500
[[ -x "$APP" ]] || { echo "no hueprobe at $APP (build the hueprobe target)"; exit 2; }
skip_unless_tools "the hueprobe strokes benchmark" "xvfb xdotool" Xvfb xdotool

start_work hueprobe_strokes
start_xvfb "$WORK" || exit 1

launch() {
    xdotool mousemove 600 600
    DIRIDODUR_FRAME_LOG=all start_program "$RESOURCES" "$APP"
    wait_first_frame 400 || true
    sleep 0.5  # the first pass repaints with the read-outs
}
now_us() { echo "${EPOCHREALTIME/./}"; }
# One xdotool run of quick strokes over the window, ending at (x, y).
strokes() {
    local args=() i
    for ((i = 0; i < STROKES; i++)); do args+=(mousemove $((5 + i * 37 % 190)) $((5 + i * 53 % 290))); done
    xdotool "${args[@]}" mousemove "$1" "$2"
}
ticks() { cpu_ticks "$APP_PID"; }
measure_cpu() { local t0 t1; t0=$(ticks); sleep $SECONDS_MEASURED; t1=$(ticks); echo $((t1 - t0)); }

launch
rss_kb=$(awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status")
xdotool mousemove 700 500
sleep 0.3
rest_outside=$(measure_cpu)
xdotool mousemove 60 245
sleep 0.3
rest_palette=$(measure_cpu)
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
picking=$(($(ticks) - t0))
xdotool key space
sleep 0.3
stop_program

space_ms=()
settle_ms=()
exit_ms=()
plain_exit_ms=()
# Time from a click on Exit to the end of the process.
click_exit() {
    local t_click t_end
    t_click=$(now_us)
    xdotool mousemove 93 281 click 1
    wait "$APP_PID" || true
    t_end=$(now_us)
    APP_PID=""
    awk -v e="$t_end" -v t="$t_click" 'BEGIN{printf "%.1f", (e - t) / 1000}'
}
for _ in $(seq $RUNS); do
    launch
    xdotool mousemove 150 60
    sleep 0.5
    plain_exit_ms+=("$(click_exit)")
done
for _ in $(seq $RUNS); do
    launch
    xdotool mousemove 60 250 key space
    sleep 0.3
    strokes 120 240
    t_strokes=$(now_us)
    # The swatch follows the strokes; wait until it has stopped (100 ms without a frame).
    for _ in $(seq 500); do
        last=$(awk '/^frame /{print $2}' "$WORK/app.err" | tail -n1)
        (( $(now_us) - ${last:-0} / 1000 > 100000 )) && break
        sleep 0.01
    done
    settle_ms+=("$(awk -v f="$last" -v t="$t_strokes" 'BEGIN{d = (f / 1000 - t) / 1000; printf "%.1f", d < 0 ? 0 : d}')")
    t_press=$(now_us)
    xdotool key --delay 0 space
    sleep 1
    space_ms+=("$(awk -v t="$t_press" '/^frame /{ if ($2 / 1000 > t) { printf "%.1f", ($2 / 1000 - t) / 1000; exit } }' "$WORK/app.err")")
    strokes 150 60
    exit_ms+=("$(click_exit)")
done

echo "load average while measuring:   $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
awk -v k="$rss_kb" 'BEGIN{printf "resident memory after start:    %.1f MB (VmRSS %d kB)  [target <= 14 MB]\n", k / 1024, k}'
echo "CPU at rest, pointer outside:    $(cpu_percent "$rest_outside" $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 0.2 %]"
echo "CPU at rest, pointer on palette: $(cpu_percent "$rest_palette" $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 0.2 %]"
echo "CPU while picking, pointer moving: $(cpu_percent "$picking" $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 3 %]"
echo "redrawing after $STROKES strokes ended: median $(median "${settle_ms[@]}") ms (${settle_ms[*]} ms)"
echo "second space press after $STROKES strokes to update: median $(median "${space_ms[@]}") ms (${space_ms[*]} ms)  [target <= 50 ms]"
echo "click on Exit after $STROKES strokes to process end: median $(median "${exit_ms[@]}") ms (${exit_ms[*]} ms)  [target <= 100 ms]"
plain=$(median "${plain_exit_ms[@]}")
echo "click on Exit without strokes to process end: median $plain ms (${plain_exit_ms[*]} ms)"
awk -v a="$(median "${exit_ms[@]}")" -v p="$plain" 'BEGIN{printf "after strokes against without: %.2f x, limit %.1f ms (1.25 x + 20 ms)\n", a / p, 1.25 * p + 20}'
