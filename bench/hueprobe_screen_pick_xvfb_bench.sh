#!/usr/bin/env bash
# hueprobe's screen picker (P) in a real window under Xvfb, the pointer over other X
# clients (the root window at #123456, ImageMagick's display at #AB2C71):
#   - CPU over 10 s of picking while the pointer rests outside the window,
#   - CPU over 10 s of picking while the pointer wanders outside the window (a move
#     every 50 ms, as the written picker's bench moves it over the palette),
#   - how far the swatch lags the pointer: from just before xdotool moves the pointer
#     onto the other colour to the first present after it (the swatch and the magnifier
#     redrawn; nothing is presented while the screen under the pointer stays the same),
#     median and worst of 20 moves, also in frames of a 60 Hz screen (16.7 ms). The time
#     includes xdotool's own start, measured alone as a floor.
# Usage: bench/hueprobe_screen_pick_xvfb_bench.sh [path/to/hueprobe] [resource folder]
# Targets: <= 5 % of a core while moving; the swatch within one frame of the pointer.
set -eu
source "$(dirname "$0")/../tests/window/lib.sh"

APP=$(realpath "${1:-build/hueprobe}")
RESOURCES=$(realpath "${2:-resources}")
SECONDS_MEASURED=10
MOVES=20
[[ -x "$APP" ]] || { echo "no hueprobe at $APP (build the hueprobe target)"; exit 2; }
skip_unless_tools "the screen picker benchmark" "xvfb xdotool imagemagick x11-xserver-utils" Xvfb xdotool display xsetroot

start_work hueprobe_screen_pick_bench
start_xvfb "$WORK" || exit 1
xsetroot -solid '#123456'
convert -size 200x150 xc:'#AB2C71' "$WORK/spot.png"
display -geometry +600+300 "$WORK/spot.png" &
VIEWER_PID=$!
wait_window 'spot\.png' 10 >/dev/null

now_us() { echo "${EPOCHREALTIME/./}"; }
ticks() { cpu_ticks "$APP_PID"; }
measure_cpu() { local t0 t1; t0=$(ticks); sleep $SECONDS_MEASURED; t1=$(ticks); echo $((t1 - t0)); }

xdotool mousemove 700 600
DIRIDODUR_FRAME_LOG=all start_program "$RESOURCES" "$APP"
wait_first_frame 400 || { echo "no first frame: $(cat "$WORK/app.err")"; exit 1; }
sleep 0.5
xdotool key p
sleep 0.3
resting=$(measure_cpu)

t0=$(ticks)
end=$((SECONDS + SECONDS_MEASURED))
y=320
while ((SECONDS < end)); do  # across the root window and ImageMagick's window
    y=$(((y + 7) % 300 + 300))
    xdotool mousemove 700 "$y"
    sleep 0.05
done
moving=$(($(ticks) - t0))

lag_ms=()
floor_ms=()
xdotool mousemove 650 350  # ImageMagick's window: the first move goes to the root
sleep 0.2
for i in $(seq $MOVES); do  # from one colour onto the other and back
    if ((i % 2)); then y=600; else y=350; fi
    t=$(now_us)
    xdotool mousemove 650 $y
    sleep 0.2
    lag_ms+=("$(awk -v t="$t" '/^frame /{ if ($2 / 1000 > t) { printf "%.1f", ($2 / 1000 - t) / 1000; exit } }' "$WORK/app.err")")
    t=$(now_us)
    xdotool mousemove 650 $y  # where it is already: xdotool's start alone
    floor_ms+=("$(awk -v e="$(now_us)" -v t="$t" 'BEGIN{printf "%.1f", (e - t) / 1000}')")
done
xdotool key Escape
sleep 0.2
stop_program
kill "$VIEWER_PID"
wait "$VIEWER_PID" 2>/dev/null || true

worst=$(printf '%s\n' "${lag_ms[@]}" | sort -g | tail -n1)
echo "load average while measuring:      $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "CPU picking, pointer resting:      $(cpu_percent "$resting" $SECONDS_MEASURED) over $SECONDS_MEASURED s"
echo "CPU picking, pointer moving:       $(cpu_percent "$moving" $SECONDS_MEASURED) over $SECONDS_MEASURED s  [target <= 5 %]"
echo "pointer move to swatch presented:  median $(median "${lag_ms[@]}") ms, worst $worst ms of $MOVES (${lag_ms[*]} ms)"
awk -v m="$(median "${lag_ms[@]}")" -v w="$worst" 'BEGIN{printf "  in 60 Hz frames:                 median %.2f, worst %.2f  [target <= 1]\n", m / 16.7, w / 16.7}'
echo "xdotool's own move (a floor):      median $(median "${floor_ms[@]}") ms (${floor_ms[*]} ms)"
