# Sourced after scripts/xvfb.sh by the real-window tests of the Windows programs, which
# run under Wine on a private Xvfb.
# A wineserver's desktop draws on the display it started with, for the server's whole
# life, while each test has a display of its own: a test therefore starts the server of
# the window tests' prefix itself (start_wine_desktop), holding the prefix's lock until
# it ends, and ends that server with it (end_wine_desktop, from its exit trap).
WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine_run.sh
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
