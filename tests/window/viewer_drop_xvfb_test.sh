#!/usr/bin/env bash
# Drops files on the real viewer in a real X server as a file manager does, with our
# own XDND drag source, on bare Xvfb and under openbox: a picture whose name has a
# blank, a percent sign and an é (so its URI holds %20, %25 and UTF-8 escapes) shows
# with the file's own pixels and its name in the title; of two files dropped together
# the first opens; the viewer then ends with 0 on Q.
# Usage: viewer_drop_xvfb_test.sh <diridodur-viewer> <xdnd_drag_source> <resource folder> <samples folder>
# Exit 77 (skipped) only when Xvfb, xdotool, xwininfo, ImageMagick or openbox are missing.
set -u
source "$(dirname "$0")/lib.sh"

USAGE="usage: viewer_drop_xvfb_test.sh <diridodur-viewer> <xdnd_drag_source> <resource folder> <samples folder>"
VIEWER=$(realpath "${1:?$USAGE}")
DRAG=$(realpath "${2:?$USAGE}")
RESOURCES=${3:?$USAGE}
SAMPLES=$(realpath "${4:?$USAGE}")

skip_unless_tools "the viewer drop test" "xvfb xdotool x11-utils imagemagick openbox" \
    Xvfb xdotool xwininfo import convert openbox

start_work viewer_drop_xvfb_test

PICTURE="$WORK/dropped 100% é.bmp"
OTHER="$WORK/second one.bmp"
cp "$SAMPLES/bmp/random_37x23.bmp" "$PICTURE"
cp "$SAMPLES/bmp/bits8.bmp" "$OTHER"  # one the viewer would refuse: it must not be the one opened
convert "$PICTURE" "$WORK/file.png" 2>/dev/null
POINTS=("0 0" "10 5" "36 22")

start_xvfb "$WORK" || exit 1

# drop_on NAME PATH...: drags the files onto the viewer's picture area and checks the
# drag source saw the drop accepted and finished.
drop_on() {
    local what=$1 x y w h out
    shift
    IFS=' x,' read -r x y w h <<<"$(window_geometry "$WID")"
    if out=$("$DRAG" "$WID" $((x + w - 150)) $((y + 300)) "$@" 2>&1); then
        pass "$what: the viewer accepted and finished the drop"
    else
        fail "$what: $out"
    fi
}

# expect_dropped_picture SHOT WHAT: the picture centred in the picture area with the
# file's own colours, and its name in the title.
expect_dropped_picture() {
    local x y w h area a b
    IFS=' x,' read -r x y w h <<<"$(window_geometry "$WID")"
    area=$(viewer_area_x "$1")
    area=$((area - x))
    for p in "${POINTS[@]}"; do
        read -r a b <<<"$p"
        expect_pixel "$1" $((x + area + (1020 - area - 37) / 2 + a)) $((y + 326 + b)) \
            "$(rgb_of "$WORK/file.png" "$a" "$b")" "$2: file pixel ($a, $b)"
    done
    local title
    title=$(xdotool getwindowname "$WID" 2>/dev/null)
    [[ "$title" == "dropped 100% é.bmp - Diridodur viewer" ]] && pass "$2: the title is \"$title\"" ||
        fail "$2: the title is \"$title\""
}

run_once() {  # desktop
    start_program "$RESOURCES" "$VIEWER"
    expect_window 'Diridodur viewer$' 10 "the viewer ($1)"
    xdotool mousemove 800 600  # over the picture area, where keys go on a bare server
    drop_on "one file ($1)" "$PICTURE"
    sleep 0.5
    shot "drop_$1"
    expect_dropped_picture "drop_$1" "a dropped picture ($1)"
    # Two together: the first opens, so the same picture stays and no refusal shows.
    xdotool key n  # negative: a fresh open shows the file's colours again
    sleep 0.3
    drop_on "two files ($1)" "$PICTURE" "$OTHER"
    sleep 0.5
    shot "drop2_$1"
    expect_dropped_picture "drop2_$1" "the first of two dropped ($1)"
    xdotool key q
    expect_end 5 "the viewer did not end on Q ($1)"
    [[ "$rc" == 0 ]] && pass "the viewer ended with 0 ($1)" || fail "the viewer ended with $rc ($1)"
}

run_once bare
start_openbox
run_once openbox

finish_checks "viewer drop"
