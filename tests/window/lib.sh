# The shell library of the real-window tests and the measuring scripts: sourced by every
# script that runs programs in a real X server (Xvfb), natively or under Wine.
# start_xvfb WORKDIR [WxH]: starts a private Xvfb (1024x768 unless given, 24-bit) on a free display
# number and exports DISPLAY; sets XVFB_PID. -noreset: a desktop's server keeps running
# between programs, while a bare Xvfb would rebuild itself whenever its last client
# left and make the next start wait for that. Returns 1 when the server did not start.
# With XVFB_SCREEN_FILE=1 the server keeps its screen in WORKDIR/Xvfb_screen0, which
# watch_pixel reads.
start_xvfb() {
    local work=$1 size=${2:-1024x768} screen_file=()
    [[ -n "${XVFB_SCREEN_FILE:-}" ]] && screen_file=(-fbdir "$work")
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "${screen_file[@]}" >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
    if [[ ! -s "$work/display" ]]; then
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
    # A plain desktop at scale 1, whatever the caller's own desktop says.
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER GDK_SCALE DIRIDODUR_SCALE
}

# start_openbox: starts openbox on DISPLAY (its output in $WORK/openbox.log), sets WM_PID,
# and returns once it is ready to manage windows. openbox names itself on the root
# window before it is through starting, and a window mapped in that moment stays
# unmapped (seen on a loaded machine); a person's window manager runs long before
# their programs, so the tests wait that moment out too.
start_openbox() {
    openbox >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
        sleep 0.05
    done
    sleep 1
}

# skip_unless_tools WHAT PACKAGES TOOL...: a test that needs these commands is skipped
# (exit 77) where one is missing, naming the missing ones and the Debian packages.
skip_unless_tools() {
    local what=$1 packages=$2 tool missing=()
    shift 2
    for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
    if ((${#missing[@]})); then
        echo "SKIPPED: $what needs ${missing[*]} (Debian: apt-get install $packages)"
        exit 77
    fi
}

# Each check says ok or FAIL; a test ends by exiting with whether $failures is 0.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# start_work NAME: a fresh folder $WORK (/tmp/NAME.XXXXXX) for the run's files and an
# exit trap, end_work, that ends the program under test ($APP_PID, when set) and the
# X server ($XVFB_PID, when set) and removes $WORK. A script with more to undo at the
# end sets its own trap and calls end_work from it.
start_work() {
    WORK=$(mktemp -d "/tmp/$1.XXXXXX")
    XVFB_PID=""
    APP_PID=""
    trap end_work EXIT
}
end_work() {
    if [[ -n "${APP_PID:-}" ]]; then kill "$APP_PID" 2>/dev/null || true; fi
    if [[ -n "${XVFB_PID:-}" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}

# For the measuring scripts: the median of the numbers given; the CPU time process PID
# has used, in clock ticks; TICKS over SECONDS as a share of one core.
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_percent() {
    awk -v d="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" \
        'BEGIN{printf "%.2f %% of a core (%d ticks of 1/%d s)", 100 * d / hz / s, d, hz}'
}

# Screenshots of the whole screen, kept in $WORK by name; the colour at (x, y) of one as
# "r,g,b"; a check of that colour.
shot() { import -display "$DISPLAY" -window root "$WORK/$1.png"; }
pixel() {  # shot x y
    convert "$WORK/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
expect_pixel() {  # shot x y want what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [[ "$got" == "$4" ]]; then pass "$5: ($2, $3) is $got"; else fail "$5: ($2, $3) is $got, expected $4"; fi
}
# watch_pixel X Y MS: the colours the screen showed at (X, Y) for MS milliseconds, as
# "RRGGBB" words, each change once ("000000 ffffff 000000"). Read from the screen file
# (start_xvfb with XVFB_SCREEN_FILE=1, an XWD file the server draws into) every few
# milliseconds: a screenshot takes too long to catch a frame shown for a tenth of a second.
watch_pixel() {
    local file=$WORK/Xvfb_screen0 header colours=() c end
    read -r -a header < <(od --endian=big -An -tu4 -w80 -N80 "$file")
    # header_size, ncolors (12 bytes each) and bytes_per_line of the XWD header; the
    # server's own byte order for 32-bit pixels, 0x00RRGGBB.
    local at=$((header[0] + header[19] * 12 + $2 * header[12] + $1 * 4))
    end=$((${EPOCHREALTIME/./} + $3 * 1000))
    while ((${EPOCHREALTIME/./} < end)); do
        c=$(od --endian=little -An -tx4 -j "$at" -N4 "$file")
        c=${c// /}
        c=${c:2}
        [[ ${#colours[@]} -gt 0 && ${colours[-1]} == "$c" ]] || colours+=("$c")
    done
    echo "${colours[*]}"
}

# A click at (x, y) and a key stroke, each a press and a release as a hand makes them.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.15
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.15
}
tap() {
    xdotool keydown "$1"
    sleep 0.08
    xdotool keyup "$1"
    sleep 0.08
}

# ---- the Windows programs under Wine on the private Xvfb ----------------------------------
# A wineserver's desktop draws on the display it started with, for the server's whole
# life, while each test has a display of its own: a test therefore starts the server of
# the window tests' prefix itself (start_wine_desktop), holding the prefix's lock until
# it ends, and ends that server with it (end_wine_desktop, from its exit trap).
WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/wine_run.sh
WINE_SERVER_UP=""

# start_wine_desktop PREFIX: the prefix (made on first use, about 15 s) with its
# wineserver and desktop on $DISPLAY; programs started next are unmanaged windows, as
# a bare X server needs. Prints how long the start took.
start_wine_desktop() {
    WINEPREFIX=$(realpath -m "$1")
    export WINEPREFIX WINEDEBUG=-all
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 8>"$WINEPREFIX.desktop-lock"
    flock 8
    local t=${EPOCHREALTIME/./}
    WINE_SERVER_UP=1
    # A server left by a test that was killed would still draw on that test's display.
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    "$WINE_RUN" --desktop || return 1
    wine_managed N
    echo "the Wine desktop started in $(((${EPOCHREALTIME/./} - t) / 1000)) ms"
}

# wine_managed Y|N: whether the window manager manages the windows of programs started
# next (under openbox: Y, so that its close reaches the program).
wine_managed() {
    "$WINE_RUN" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$1" /f </dev/null >/dev/null 2>&1
}

end_wine_desktop() {
    [[ -n "$WINE_SERVER_UP" ]] && wineserver -k 2>/dev/null
    WINE_SERVER_UP=""
}

# The exit trap of a window test under Wine: keeps the screenshots when asked
# (WINE_TEST_KEEP=<folder>), kills the program if it is still there, ends the Wine
# desktop, the window manager ($WM_PID, when set) and the X server, and removes $WORK.
WM_PID=""
end_wine_test() {
    [[ -n "${WINE_TEST_KEEP:-}" ]] && cp "$WORK"/*.png "$WINE_TEST_KEEP"/ 2>/dev/null
    if [[ -n "${APP_PID:-}" ]]; then kill -9 "$APP_PID" 2>/dev/null; fi
    APP_PID=""
    end_wine_desktop
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
    end_work
}

# wine_start PROGRAM FOLDER [ARGUMENTS...]: the Windows program started in FOLDER, its
# output in $WORK/app.out and app.err; APP_PID is its process.
wine_start() {
    local program=$1 folder=$2
    shift 2
    (cd "$folder" && exec "$WINE_RUN" "$program" "$@") >"$WORK/app.out" 2>"$WORK/app.err" &
    APP_PID=$!
}

# wait_window TITLE_REGEX [SECONDS]: prints the id of the program's shown window, waiting
# up to SECONDS (default 30: a loaded machine starts Wine programs slowly).
wait_window() {
    timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}

# wait_end [SECONDS]: waits up to SECONDS (default 10) for the program to end; rc is its
# exit code, or "timeout" (the program is then still running).
wait_end() {
    local n=$((${1:-10} * 20))
    rc=timeout
    for ((i = 0; i < n; i++)); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID"
            rc=$?
            APP_PID=""
            return
        fi
        sleep 0.05
    done
}

# shot_until SHOT X Y WANT [SECONDS]: takes the screenshot again until the pixel shows
# the colour (a loaded machine may still be painting), for at most SECONDS (default 5).
shot_until() {
    local n=$((${5:-5} * 5))
    for ((i = 0; i < n; i++)); do
        shot "$1"
        [[ "$(pixel "$1" "$2" "$3")" == "$4" ]] && return 0
        sleep 0.2
    done
    return 1
}

# differing_pixels A B [RECTANGLE...]: how many pixels of two pictures of one size
# differ, leaving out the rectangles given as "x0,y0 x1,y1" (inclusive).
differing_pixels() {
    local a=$1 b=$2 draw=()
    shift 2
    for r in "$@"; do draw+=(-draw "rectangle $r"); done
    convert "$a" -fill black "${draw[@]}" "$WORK/masked_a.png"
    convert "$b" -fill black "${draw[@]}" "$WORK/masked_b.png"
    compare -metric AE "$WORK/masked_a.png" "$WORK/masked_b.png" null: 2>&1
}

# window_geometry ID: the window's place and size on the screen, as "x,y wxh".
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x = $NF} /Absolute upper-left Y/{y = $NF}
        /Width:/{w = $NF} /Height:/{h = $NF} END{print x "," y " " w "x" h}'
}
