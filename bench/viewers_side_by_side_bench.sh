#!/usr/bin/env bash
# The viewer beside the picture viewers people use, on one 4032 x 3024 JPEG made by
# ImageMagick, under openbox on Xvfb (1280 x 800), in one run: the time from the start
# of each program to the photo on the screen, and its resident memory a second after
# (the median of RUNS runs each, 5 by default). The screen is read from Xvfb's screen
# file every few milliseconds: the photo is there once a thousand points of a grid
# every 8 pixels show its colours (red and green, no blue), which no viewer's own
# window has. Viewers that are not installed are left out and said so; they are only
# measured here, never used by a test (Debian: apt-get install gpicview feh ristretto
# eog).
# Usage: bench/viewers_side_by_side_bench.sh [path/to/diridodur-viewer] [resource folder]
set -u
source "$(dirname "$0")/../tests/window/lib.sh"

VIEWER=$(realpath "${1:-build/diridodur-viewer}")
RESOURCES=$(realpath "${2:-resources}")
RUNS=${RUNS:-5}
skip_unless_tools "the side-by-side benchmark" "xvfb openbox imagemagick python3" Xvfb openbox convert python3

start_work viewers_bench
XVFB_SCREEN_FILE=1 start_xvfb "$WORK" 1280x800 || exit 1
start_openbox
make_wall_photo "$WORK/photo.jpg"

# Waits (up to 20 s) until the photo shows; prints the milliseconds since START_US, or
# "none".
wait_photo() {
    python3 - "$WORK/Xvfb_screen0" "$START_US" <<'PY'
import mmap, struct, sys, time
with open(sys.argv[1], "rb") as f:
    m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
h = struct.unpack(">25I", m[:100])
start = h[0] + h[19] * 12
width, height, line = h[4], h[5], h[12]
points = [start + y * line + x * 4 for y in range(0, height, 8) for x in range(0, width, 8)]
t0 = int(sys.argv[2]) / 1e6
while time.time() - t0 < 20:
    seen = 0
    for at in points:
        b, g, r = m[at], m[at + 1], m[at + 2]
        if b < 24 and max(r, g) > 60 and abs(r - g) > 8:
            seen += 1
    if seen >= 1000:
        print(round((time.time() - t0) * 1000))
        sys.exit(0)
    time.sleep(0.002)
print("none")
PY
}

# resident memory of the program and its children, in MB
resident_mb() {
    local kb=0 p
    for p in "$1" $(pgrep -P "$1"); do
        kb=$((kb + $(awk '/^VmRSS:/{print $2}' "/proc/$p/status" 2>/dev/null || echo 0)))
    done
    awk -v k="$kb" 'BEGIN{printf "%.1f", k / 1024}'
}

measure() {  # name folder command...
    local name=$1 folder=$2 times=() mems=() t
    shift 2
    if ! command -v "$1" >/dev/null 2>&1; then
        printf '| %s | not installed | |\n' "$name" >>"$WORK/table"
        return
    fi
    for _ in $(seq "$RUNS"); do
        START_US=${EPOCHREALTIME/./}
        start_program "$folder" "$@"
        t=$(wait_photo)
        sleep 1
        [[ "$t" != none ]] && times+=("$t") && mems+=("$(resident_mb "$APP_PID")")
        stop_program
        sleep 0.5
    done
    if ((${#times[@]} == 0)); then
        printf '| %s | no photo seen | |\n' "$name" >>"$WORK/table"
        return
    fi
    printf '| %s | %s ms | %s MB |\n' "$name" "$(median "${times[@]}")" "$(median "${mems[@]}")" >>"$WORK/table"
    echo "$name: ${times[*]} ms; ${mems[*]} MB" >&2
}

printf '| Viewer | Time to picture | Memory after load |\n|---|---|---|\n' >"$WORK/table"
measure diridodur-viewer "$RESOURCES" "$VIEWER" "$WORK/photo.jpg"
measure gpicview "$WORK" gpicview "$WORK/photo.jpg"
measure feh "$WORK" feh "$WORK/photo.jpg"
measure ristretto "$WORK" ristretto "$WORK/photo.jpg"
measure eog "$WORK" eog "$WORK/photo.jpg"
echo "median of $RUNS runs each, 4032 x 3024 JPEG, openbox on Xvfb 1280 x 800, load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
cat "$WORK/table"
