# The shell library of the real-window tests and the measuring scripts: sourced by every
# script that runs programs in a real X server (Xvfb), natively or under Wine. A test
# here begins with skip_unless_tools and start_work (or start_wine_test), starts its X
# server and program, checks with pass / fail, and ends with finish_checks.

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

# finish_checks [KIND]: the end of a test: how many checks failed (exit 1), or that all
# passed (exit 0).
finish_checks() {
    if ((failures)); then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all ${1:+$1 }checks passed"
    exit 0
}

# start_work NAME: a fresh folder $WORK (/tmp/NAME_XXXXXX: no dot, which the picture
# store would read as a separator) for the run's files and an exit trap, end_work, that
# ends the program under test ($APP_PID, when set), the window manager ($WM_PID) and
# the X server ($XVFB_PID) and removes $WORK (kept with KEEP_WORK=1). A script with
# more to undo at the end sets its own trap and calls end_work from it.
start_work() {
    WORK=$(mktemp -d "/tmp/$1_XXXXXX")
    XVFB_PID=""
    WM_PID=""
    APP_PID=""
    trap end_work EXIT
}
end_work() {
    if [[ -n "${APP_PID:-}" ]]; then kill "$APP_PID" 2>/dev/null || true; fi
    if [[ -n "${WM_PID:-}" ]]; then kill "$WM_PID" 2>/dev/null || true; fi
    if [[ -n "${XVFB_PID:-}" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    [[ -n "${KEEP_WORK:-}" ]] || rm -rf "$WORK"
}

# start_program FOLDER PROGRAM [ARGUMENTS...]: the program started in FOLDER, its output
# in $WORK/app.out and app.err; APP_PID is its process. The files are emptied before
# the start: the started process opens them only once it runs, and a look at them
# before that must not find the last program's lines.
start_program() {
    local folder=$1
    shift
    : >"$WORK/app.out"
    : >"$WORK/app.err"
    (cd "$folder" && exec "$@") >"$WORK/app.out" 2>"$WORK/app.err" &
    APP_PID=$!
}

# expect_window TITLE_REGEX SECONDS WHAT [SETTLE]: WID is the program's shown window,
# after SETTLE seconds (default 0.5) for its first frame; without one in time the test
# ends, naming WHAT and the program's stderr.
expect_window() {
    WID=$(wait_window "$1" "$2")
    if [[ -z "$WID" ]]; then
        echo "FAIL: $3 showed no window; stderr: $(cat "$WORK/app.err")"
        exit 1
    fi
    sleep "${4:-0.5}"
}

# expect_no_display FOLDER PATTERN PROGRAM [ARGUMENTS...]: started in FOLDER with no
# display at all, the program ends with a code other than 0 and one line on stderr that
# matches PATTERN (grep).
expect_no_display() {
    local folder=$1 pattern=$2 rc
    shift 2
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
        >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err")
    rc=$?
    if [[ $rc -ne 0 && $(wc -l <"$WORK/nodisplay.err") -eq 1 ]] && grep -q -- "$pattern" "$WORK/nodisplay.err"; then
        pass "without a display: exit $rc, \"$(cat "$WORK/nodisplay.err")\""
    else
        fail "without a display: exit $rc, stderr: $(cat "$WORK/nodisplay.err")"
    fi
}

# wait_end [SECONDS]: waits up to SECONDS (default 10) for the program ($APP_PID) to
# end; rc is its exit code, or "timeout" (the program is then still running). Not to be
# called in $(...): only this shell can wait for the program.
wait_end() {
    local n=$((${1:-10} * 20)) i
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
# expect_end SECONDS WHAT: wait_end, and a program still running then is a failed check
# (WHAT) and is ended.
expect_end() {
    wait_end "$1"
    if [[ $rc == timeout ]]; then
        fail "$2"
        kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=""
    fi
}

# find_window SECONDS SEARCH...: the id of the last shown window that xdotool search
# SEARCH finds (--name TITLE, --class CLASS), looking every 0.1 s for up to SECONDS;
# empty without one.
find_window() {
    local n=$(($1 * 10)) id="" i
    shift
    for ((i = 0; i < n; i++)); do
        id=$(xdotool search --onlyvisible "$@" 2>/dev/null | tail -n1)
        [[ -n "$id" ]] && break
        sleep 0.1
    done
    echo "$id"
}

# named_window NAME: the id of the viewable top-level window of exactly this name, read
# with xwininfo (SDL's message boxes name themselves in UTF-8 only, which xdotool's
# search does not read); wait_named NAME [LOOKS]: the same, looking every 50 ms up to
# LOOKS times (default 300: 15 s); returns 1 without one.
named_window() { xwininfo -name "$1" 2>/dev/null | awk '/Window id:/{id = $4} /Map State: IsViewable/{print id}'; }
wait_named() {
    local id=""
    for _ in $(seq "${2:-300}"); do
        id=$(named_window "$1")
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# choose_file TITLE PATH: in the desktop's file chooser (zenity) titled TITLE, once it
# shows (up to 15 s), types PATH into its location field and presses Enter; a check
# that fails (returning 1) when no chooser appeared.
choose_file() {
    local id
    id=$(find_window 15 --name "$1")
    if [[ -z "$id" ]]; then
        fail "no file chooser appeared"
        return 1
    fi
    pass "the file chooser opened"
    sleep 1  # it fills its lists once it shows
    # No window manager gives the chooser the keyboard here, so do that.
    xdotool windowfocus --sync "$id"
    xdotool key ctrl+l  # the location field
    sleep 0.3
    xdotool type --delay 40 "$2"
    sleep 0.3
    xdotool key Return
}

# For the measuring scripts: stop_program asks the program ($APP_PID) to end (SIGTERM)
# and waits for it; wait_first_frame LOOPS waits up to LOOPS times 5 ms for its whole
# "first frame" line (DIRIDODUR_FRAME_LOG) in $WORK/app.err, where a Windows program
# ends it with a carriage return, and returns 1 without it.
stop_program() {
    kill -TERM "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}
wait_first_frame() {
    for _ in $(seq "$1"); do
        tr -d '\r' <"$WORK/app.err" 2>/dev/null | grep -q '^first frame [0-9]* [0-9]*$' && return 0
        sleep 0.005
    done
    return 1
}
# launch_timed LOOPS FOLDER PROGRAM [ARGUMENTS...]: START_US is the wall clock just
# before the program starts in FOLDER with its frame log on; waits for its first frame
# (wait_first_frame LOOPS) and ends the script without one.
launch_timed() {
    local loops=$1 folder=$2
    shift 2
    START_US=${EPOCHREALTIME/./}
    DIRIDODUR_FRAME_LOG=1 start_program "$folder" "$@"
    wait_first_frame "$loops" && return 0
    echo "no first frame from $*: $(cat "$WORK/app.err")"
    exit 1
}
# measure_start NAME FOLDER STOP COMMAND...: the start-up figures of a program started
# in FOLDER (launch_timed) and ended by the function STOP: after a warm-up start that
# fills the caches, RUNS (default 10) timed starts to the first frame and the CPU used
# until then, then resident memory and the CPU used over IDLE_SECONDS (default 10)
# while it waits for input. Prints them; MEDIAN (ms) and RSS_KB stay set.
measure_start() {
    local name=$1 folder=$2 stop=$3 ms_list=() cpu_list=() frame_ns cpu_ns t0 t1 idle=${IDLE_SECONDS:-10}
    shift 3
    launch_timed 2000 "$folder" "$@"
    "$stop"
    for _ in $(seq "${RUNS:-10}"); do
        launch_timed 2000 "$folder" "$@"
        read -r _ _ frame_ns cpu_ns < <(tr -d '\r' <"$WORK/app.err" | grep -m1 '^first frame ')
        ms_list+=("$(awk -v r="$frame_ns" -v s="$START_US" 'BEGIN{printf "%.1f", (r / 1000 - s) / 1000}')")
        cpu_list+=("$(awk -v c="$cpu_ns" 'BEGIN{printf "%.1f", c / 1e6}')")
        "$stop"
    done
    launch_timed 2000 "$folder" "$@"
    sleep 1
    RSS_KB=$(awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status")
    t0=$(cpu_ticks "$APP_PID")
    sleep "$idle"
    t1=$(cpu_ticks "$APP_PID")
    "$stop"
    MEDIAN=$(median "${ms_list[@]}")
    echo "$name:"
    echo "  start to first frame: median $MEDIAN ms of ${#ms_list[@]} runs (${ms_list[*]} ms)"
    echo "  CPU used until then:  median $(median "${cpu_list[@]}") ms"
    awk -v k="$RSS_KB" 'BEGIN{printf "  resident memory:      %.1f MB\n", k / 1024}'
    echo "  idle CPU over $idle s:    $(cpu_percent $((t1 - t0)) "$idle")"
}
# The median of the numbers given; the CPU time process PID
# has used, in clock ticks; TICKS over SECONDS as a share of one core.
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_percent() {
    awk -v d="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" \
        'BEGIN{printf "%.2f %% of a core (%d ticks of 1/%d s)", 100 * d / hz / s, d, hz}'
}

# Screenshots of the whole screen, kept in $WORK by name; the colour at (x, y) of a
# picture file (rgb_of) or of a screenshot (pixel) as "r,g,b"; a check of that colour.
shot() { import -display "$DISPLAY" -window root "$WORK/$1.png"; }
rgb_of() {  # file x y
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
pixel() { rgb_of "$WORK/$1.png" "$2" "$3"; }  # shot x y
expect_pixel() {  # shot x y want what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [[ "$got" == "$4" ]]; then pass "$5: ($2, $3) is $got"; else fail "$5: ($2, $3) is $got, expected $4"; fi
}
expect_not_pixel() {  # shot x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [[ "$got" != "$4" ]]; then pass "$5: ($2, $3) is $got"; else fail "$5: ($2, $3) is still $4"; fi
}
# The viewer's picture area: its first column, the first point of row 5 of the shot not
# in the control column's colour (0 when there is none).
viewer_area_x() {  # shot
    local x
    for x in $(seq 100 400); do
        if [[ "$(pixel "$1" "$x" 5)" != "22,28,46" ]]; then
            echo "$x"
            return
        fi
    done
    echo 0
}
# make_wall_photo FILE: a 4032 x 3024 JPEG, red growing downwards and green to the
# right, so that every part differs.
make_wall_photo() {
    convert -size 4032x3024 gradient:red-black \( -size 3024x4032 gradient:black-lime -rotate 90 \) \
        -compose plus -composite -quality 92 "$1"
}
# expect_wall_fitted SHOT AREA_X: the viewer's window shot (1020 x 700, its picture area
# from AREA_X to the right edge, 676 high) shows make_wall_photo's photo fitted: limited
# by the width, AREA_W x 3024 * AREA_W / 4032, centred (the photo is reduced to the
# canvas first, so its height may be a pixel off), on the grey background elsewhere.
expect_wall_fitted() {
    local area_x=$2 area_w wall_h wall_y bg="64,64,64" inside_ok=1 outside_ok=1 p x y
    area_w=$((1020 - area_x))
    wall_h=$(((3024 * area_w + 2016) / 4032))
    wall_y=$(((676 - wall_h) / 2))
    for p in "$area_x $((wall_y + 2))" "$((1020 - 1)) $((wall_y + 2))" "$area_x $((wall_y + wall_h - 3))" \
             "$((1020 - 1)) $((wall_y + wall_h - 3))" "$((area_x + area_w / 2)) 338"; do
        read -r x y <<<"$p"
        [[ "$(pixel "$1" "$x" "$y")" == "$bg" ]] && inside_ok=0
    done
    for p in "$((area_x + area_w / 2)) $((wall_y - 2))" "$((area_x + area_w / 2)) $((wall_y + wall_h + 1))"; do
        read -r x y <<<"$p"
        [[ "$(pixel "$1" "$x" "$y")" != "$bg" ]] && outside_ok=0
    done
    ((area_x > 100 && inside_ok)) && pass "the 4032 x 3024 photo reaches every corner of its fitted place" ||
        fail "part of the 4032 x 3024 photo is not shown (picture area from $area_x)"
    ((outside_ok)) && pass "nothing of it lies above or below its fitted place" ||
        fail "the photo is larger than its fitted place"
}
# The gallery's first frame: the desk, both inner windows (the second over the first),
# an empty text box and the bar at 30 %.
GALLERY_PANEL="208,219,241"
GALLERY_DESK="240,242,246"
expect_gallery_start() {  # shot
    expect_pixel "$1" 450 600 "$GALLERY_DESK" "the desk"
    expect_pixel "$1" 630 131 "$GALLERY_PANEL" "the first window's panel"
    expect_pixel "$1" 840 470 "$GALLERY_PANEL" "the second window's panel"
    expect_not_pixel "$1" 600 180 "$GALLERY_PANEL" "the second window's title bar over the first window"
    expect_pixel "$1" 157 102 "0,0,0" "the inside of a text box"
    expect_bar "$1" 30 "at start"
}
# The gallery's progress bar: its red run on its top row (y 255) ends at
# 100 + 240 * percent / 100 - 4.
expect_bar() {  # shot percent what
    local last=$((100 + 240 * $2 / 100 - 5))
    expect_pixel "$1" 105 255 "255,0,0" "$3: the bar starts"
    expect_pixel "$1" "$last" 255 "255,0,0" "$3: the bar reaches $2%"
    expect_not_pixel "$1" $((last + 5)) 255 "255,0,0" "$3: and ends there"
}
# watch_pixel X Y MS: the colours the screen showed at (X, Y) for MS milliseconds, as
# "RRGGBB" words, each change once ("000000 ffffff 000000"); with WATCH_TIMES=1 each
# word is "RRGGBB@T", T the milliseconds from the start of the watch. Read from the screen file
# (start_xvfb with XVFB_SCREEN_FILE=1, an XWD file the server draws into) every few
# milliseconds: a screenshot takes too long to catch a frame shown for a tenth of a second.
watch_pixel() {
    local file=$WORK/Xvfb_screen0 header colours=() c end
    read -r -a header < <(od --endian=big -An -tu4 -w80 -N80 "$file")
    # header_size, ncolors (12 bytes each) and bytes_per_line of the XWD header; the
    # server's own byte order for 32-bit pixels, 0x00RRGGBB.
    local at=$((header[0] + header[19] * 12 + $2 * header[12] + $1 * 4)) start last="" now
    start=${EPOCHREALTIME/./}
    end=$((start + $3 * 1000))
    while now=${EPOCHREALTIME/./}; ((now < end)); do
        c=$(od --endian=little -An -tx4 -j "$at" -N4 "$file")
        c=${c// /}
        c=${c:2}
        [[ "$last" == "$c" ]] && continue
        last=$c
        if [[ -n "${WATCH_TIMES:-}" ]]; then colours+=("$c@$(((now - start) / 1000))"); else colours+=("$c"); fi
    done
    echo "${colours[*]}"
}

# raw_shot: the whole screen as raw 8-bit RGB in $WORK/screen.rgb (quicker to read than a
# PNG); raw_pixel X Y: the colour there as "r g b" ($SCREEN_W wide, default 1024).
raw_shot() { import -window root -depth 8 "rgb:$WORK/screen.rgb" 2>"$WORK/import.err"; }
raw_pixel() { od -An -tu1 -v -j $((($2 * ${SCREEN_W:-1024} + $1) * 3)) -N3 "$WORK/screen.rgb" | awk '{print $1, $2, $3}'; }

# A click at (x, y) and a key stroke, each a press and a release as a hand makes them;
# a test may set how long the button is held (CLICK_HOLD) and the pauses after a click
# (CLICK_REST) and around a key's release (TAP_REST), in seconds.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.15
    xdotool mousedown 1
    sleep "${CLICK_HOLD:-0.2}"
    xdotool mouseup 1
    sleep "${CLICK_REST:-0.15}"
}
tap() {
    xdotool keydown "$1"
    sleep "${TAP_REST:-0.08}"
    xdotool keyup "$1"
    sleep "${TAP_REST:-0.08}"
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

# start_wine_test NAME PREFIX: a window test under Wine begins: start_work NAME, the
# exit trap end_wine_test, a private Xvfb (XVFB_SCREEN_FILE as for start_xvfb) and the
# prefix's Wine desktop on it; the test ends here when one does not start.
start_wine_test() {
    start_work "$1"
    trap end_wine_test EXIT
    start_xvfb "$WORK" || exit 1
    start_wine_desktop "$2" || { echo "FAIL: the Wine desktop did not start"; exit 1; }
}

end_wine_desktop() {
    [[ -n "$WINE_SERVER_UP" ]] && wineserver -k 2>/dev/null
    WINE_SERVER_UP=""
}

# The exit trap of a window test under Wine: keeps the screenshots when asked
# (WINE_TEST_KEEP=<folder>), kills the program if it is still there, ends the Wine
# desktop, the window manager and the X server, and removes $WORK.
end_wine_test() {
    [[ -n "${WINE_TEST_KEEP:-}" ]] && cp "$WORK"/*.png "$WINE_TEST_KEEP"/ 2>/dev/null
    if [[ -n "${APP_PID:-}" ]]; then kill -9 "$APP_PID" 2>/dev/null; fi
    APP_PID=""
    end_wine_desktop
    end_work
}

# wine_start PROGRAM FOLDER [ARGUMENTS...]: the Windows program started in FOLDER, its
# output in $WORK/app.out and app.err; APP_PID is its process.
wine_start() {
    local program=$1 folder=$2
    shift 2
    start_program "$folder" "$WINE_RUN" "$program" "$@"
}

# wait_window TITLE_REGEX [SECONDS]: prints the id of the program's shown window, waiting
# up to SECONDS (default 30: a loaded machine starts Wine programs slowly).
wait_window() {
    timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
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

# crop_sum SHOT WxH+X+Y: a signature of the screenshot's pixels in that rectangle;
# same_region SHOT_A SHOT_B WxH+X+Y: whether two screenshots show the same pixels there.
crop_sum() { convert "$WORK/$1.png" -crop "$2" +repage -format '%#' info:; }
same_region() { [[ "$(crop_sum "$1" "$3")" == "$(crop_sum "$2" "$3")" ]]; }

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

# window_place ID: the window's size and place on the screen, as "WxH+X+Y".
window_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
}

# window_geometry ID: the window's place and size on the screen, as "x,y wxh".
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x = $NF} /Absolute upper-left Y/{y = $NF}
        /Width:/{w = $NF} /Height:/{h = $NF} END{print x "," y " " w "x" h}'
}

# ---- Wayland: sway, headless -------------------------------------------------------------

# start_sway INPUT_DEVICES [SCALE]: a Wayland desktop: sway with one headless output of
# 1024x768 pixels at whole-number SCALE (default 1), drawn in software (no GPU), with
# the pointer and keyboard of the INPUT_DEVICES helper (a headless compositor has none).
# sway refuses to run as root, so a test run as root runs the desktop and its programs
# as the user diridodur-wayland, made when missing; others run them as themselves.
# Sets WM_PID (end_work ends sway, and its clients with it) and WL_RUNTIME; returns 1
# when sway did not start.
start_sway() {
    local devices=$1 scale=${2:-1} uid gid
    WL_AS=()
    if ((EUID == 0)); then
        id -u diridodur-wayland >/dev/null 2>&1 ||
            useradd --system --create-home --home-dir /var/lib/diridodur-wayland --shell /usr/sbin/nologin \
                diridodur-wayland
        uid=$(id -u diridodur-wayland)
        gid=$(id -g diridodur-wayland)
        WL_AS=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
        chmod 755 "$WORK"
    fi
    # A folder of its own for each desktop: a socket of the last one must not be taken
    # for this one's.
    WL_RUNTIME=$(mktemp -d "$WORK/wayland_XXXXXX")
    WL_ENV=(env -i HOME=/tmp PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$WL_RUNTIME")
    mkdir -p "$WL_RUNTIME" "$WORK/grim"
    ((EUID == 0)) && chown "$uid:$gid" "$WL_RUNTIME" "$WORK/grim"
    chmod 700 "$WL_RUNTIME"
    printf 'output HEADLESS-1 resolution 1024x768 position 0 0 scale %s\ndefault_border none\n' "$scale" \
        >"$WORK/sway.conf"
    # Not through as_desktop_user: a function would run in a subshell, whose process is
    # not sway's.
    "${WL_AS[@]}" "${WL_ENV[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
    WM_PID=$!
    local socket=""
    for _ in $(seq 100); do
        socket=$(cd "$WL_RUNTIME" && ls wayland-? 2>/dev/null | head -n1) || true
        [[ -n "$socket" ]] && ls "$WL_RUNTIME"/sway-ipc.*.sock >/dev/null 2>&1 && break
        sleep 0.05
    done
    if [[ -z "$socket" ]]; then
        echo "FAIL: sway did not start: $(tail -n 5 "$WORK/sway.log")"
        return 1
    fi
    WL_SOCKET=$socket
    WL_ENV=(env -i HOME=/tmp PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$WL_RUNTIME"
        WAYLAND_DISPLAY="$WL_SOCKET" SWAYSOCK="$(ls "$WL_RUNTIME"/sway-ipc.*.sock | head -n1)")
    # A sanitizer build's options go with the programs, its suppressions where the
    # desktop's user can read them.
    local name value
    for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        value=${!name:-}
        [[ -n "$value" ]] || continue
        if [[ $value =~ suppressions=([^:]*) && -r ${BASH_REMATCH[1]} ]]; then
            cp "${BASH_REMATCH[1]}" "$WORK/$name.supp"
            chmod a+r "$WORK/$name.supp"
            value=${value/"${BASH_REMATCH[1]}"/"$WORK/$name.supp"}
        fi
        WL_ENV+=("$name=$value")
    done
    rm -f "$WORK/keys"
    mkfifo -m 600 "$WORK/keys"
    ((EUID == 0)) && chown "$uid:$gid" "$WORK/keys"
    "${WL_AS[@]}" "${WL_ENV[@]}" "$devices" "$WORK/keys" >"$WORK/devices.log" 2>&1 &
    for _ in $(seq 400); do grep -q ready "$WORK/devices.log" && break; sleep 0.05; done
    if ! grep -q ready "$WORK/devices.log"; then
        echo "FAIL: no pointer or keyboard for the desktop: $(cat "$WORK/devices.log")"
        return 1
    fi
}

# as_desktop_user COMMAND...: runs COMMAND as the desktop's user, in the desktop's
# session (WAYLAND_DISPLAY set, no DISPLAY), with nothing else of the caller's
# environment. start_program FOLDER "${WL_AS[@]}" "${WL_ENV[@]}" PROGRAM does the same
# for the program under test.
as_desktop_user() { "${WL_AS[@]}" "${WL_ENV[@]}" "$@"; }

# wl_shot NAME: the output as $WORK/NAME.png (grim), for pixel and expect_pixel. A
# headless output draws the pointer into its pixels: the shot shows it.
wl_shot() {
    as_desktop_user grim "$WORK/grim/$1.png" && cp "$WORK/grim/$1.png" "$WORK/$1.png"
}

wl_move() { as_desktop_user swaymsg -q seat seat0 cursor set "$1" "$2"; }
# wl_click X Y: the left button pressed and let go at (X, Y) of the output.
wl_click() {
    wl_move "$1" "$2"
    as_desktop_user swaymsg -q seat seat0 cursor press button1
    as_desktop_user swaymsg -q seat seat0 cursor release button1
}
# wl_type WTYPE_ARGUMENTS...: keys typed at once, as quick hands do.
wl_type() { as_desktop_user wtype "$@"; }
# wl_key CODE: evdev key CODE pressed and let go by the desktop's own keyboard, with
# the time of day: GTK's dialogs (zenity's) drop wtype's keys, which come with none.
wl_key() { echo "key $1" >"$WORK/keys"; }

# wl_window APP_ID SECONDS: "X Y W H" of the program's window on the output once it is
# there, empty when none came in time.
wl_window() {
    local rect=""
    for _ in $(seq $(($2 * 20))); do
        rect=$(as_desktop_user swaymsg -t get_tree | jq -r --arg id "$1" \
            '[.. | objects | select(.app_id? == $id and .visible == true) | .rect] | first // empty |
             "\(.x) \(.y) \(.width) \(.height)"')
        [[ -n "$rect" ]] && break
        sleep 0.05
    done
    echo "$rect"
}
