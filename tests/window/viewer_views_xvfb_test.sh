#!/usr/bin/env bash
# The viewer's ways of looking at a picture, in a real X server (Xvfb, 1280 x 800) as a
# person uses them with xdotool, once on a bare server and once under openbox: 1 shows a
# photo larger than the canvas at 100 % (a 10 x 10 block of the file's exactly 10
# pixels wide on the screen, at the area's centre) and two notches of the wheel at
# 200 % (20 wide, still under the pointer); K turns a picture a quarter clockwise (its
# red top-left corner moves to the top right); M puts the window over the whole screen
# with the picture refitted and Escape brings it back (window geometry), F11 too; the
# window manager's maximise (asked with wmctrl, where it is installed) lays it out the
# same way; P
# starts the slideshow, which shows the folder's next two pictures in Page Down's
# order, three seconds apart, each at once.
# Usage: viewer_views_xvfb_test.sh <diridodur-viewer> <resource folder>
# Exit 77 (skipped) only when Xvfb, xdotool, ImageMagick or openbox are missing.
set -u
source "$(dirname "$0")/lib.sh"

VIEWER=$(realpath "${1:?usage: viewer_views_xvfb_test.sh <diridodur-viewer> <resource folder>}")
RESOURCES=${2:?usage: viewer_views_xvfb_test.sh <diridodur-viewer> <resource folder>}

skip_unless_tools "the viewer's views test" "xvfb xdotool imagemagick openbox x11-utils" \
    Xvfb xdotool import convert openbox xwininfo

start_work viewer_views_test
SCREEN_W=1280
SCREEN_H=800
RED="255,0,0"
BLUE="0,0,255"
PANEL="22,28,46"

# A 2400 x 1000 photo-sized PNG, larger than the canvas: grey, with a red 10 x 10 block
# whose right neighbour is a blue one, from file pixel (1190, 495).
convert -size 2400x1000 xc:gray50 -fill red -draw "rectangle 1190,495 1199,504" \
    -fill blue -draw "rectangle 1200,495 1209,504" "$WORK/wide.png"
# A 600 x 400 picture whose 20 x 20 top-left corner is red.
convert -size 600x400 xc:gray50 -fill red -draw "rectangle 0,0 19,19" "$WORK/corner.png"
# The slideshow's folder: three pictures of one colour each, in name order.
mkdir -p "$WORK/show"
for c in "a red" "b lime" "c blue"; do
    read -r name colour <<<"$c"
    convert -size 300x200 "xc:$colour" "$WORK/show/$name.png"
done

start_viewer() {
    start_program "$RESOURCES" "$VIEWER" "$@"
    expect_window 'Diridodur viewer$' 10 "the viewer"
    xdotool mousemove 1270 790
    sleep 0.3
}
end_viewer() {
    xdotool key q
    expect_end 5 "Q ends the viewer ($1)"
}
# run_of SHOT Y X0 X1 COLOUR: the first column from X0 to X1 on row Y showing COLOUR, and
# how many in a row from there, as "first count" ("- 0" for none).
run_of() {
    convert "$WORK/$1.png" -crop "$(($4 - $3 + 1))x1+$3+$2" +repage -depth 8 txt:- |
        awk -v want="($5)" -v x0="$3" 'NR > 1 { split($1, p, ","); c = $2; gsub(/ /, "", c)
            if (c == want) { if (first == "") first = p[1]; if (p[1] == last + 1 || n == 0) { n++; last = p[1] } } }
            END { if (first == "") print "- 0"; else print first + x0, n }'
}

# expect_run MODE SHOT COLOUR WIDTH FROM TO WHAT: on the area's middle row of the shot,
# COLOUR runs for WIDTH pixels from a column between FROM and TO.
expect_run() {
    local first n
    read -r first n <<<"$(run_of "$2" $((676 / 2)) "$AREA_X" 1019 "$3")"
    ((n == $4 && first >= $5 && first <= $6)) && pass "$1: $7 ($n pixels from $first)" ||
        fail "$1: $7: $n pixels from $first, expected $4 from $5 to $6"
}

check_zoom() {  # mode
    start_viewer "$WORK/wide.png"
    shot fitted
    local cx cy=$((676 / 2))
    AREA_X=$(viewer_area_x fitted)
    cx=$((AREA_X + (1020 - AREA_X) / 2))
    xdotool key 1
    sleep 1.5
    shot z100
    # The file's centre at the area's centre, within a pixel: the red block ends there.
    expect_run "$1" z100 "$RED" 10 $((cx - 11)) $((cx - 9)) "at 100 % the 10-pixel block is 10 wide at the area's centre"
    expect_run "$1" z100 "$BLUE" 10 $((cx - 1)) $((cx + 1)) "and its blue neighbour after it"
    # Two notches up with the pointer on the block's right edge: 200 %, that edge stays.
    xdotool mousemove "$cx" "$cy"
    sleep 0.2
    xdotool click 4
    sleep 0.4
    xdotool click 4
    sleep 1.5
    xdotool mousemove 1270 790
    sleep 0.3
    shot z200
    expect_run "$1" z200 "$RED" 20 $((cx - 22)) $((cx - 18)) "at 200 % the block is 20 wide, still under the pointer"
    expect_run "$1" z200 "$BLUE" 20 $((cx - 2)) $((cx + 2)) "and its blue neighbour 20 wide after it"
    end_viewer "$1, zoom"
}

check_turn() {  # mode
    start_viewer "$WORK/corner.png"
    shot upright
    local area_x area_w x0 y0
    area_x=$(viewer_area_x upright)
    area_w=$((1020 - area_x))
    x0=$((area_x + (area_w - 600) / 2))
    y0=$(((676 - 400) / 2))
    expect_pixel upright $((x0 + 5)) $((y0 + 5)) "$RED" "$1: the red corner at the top left"
    xdotool key k
    sleep 0.8
    shot turned
    x0=$((area_x + (area_w - 400) / 2))
    y0=$(((676 - 600) / 2))
    expect_pixel turned $((x0 + 400 - 6)) $((y0 + 5)) "$RED" "$1: turned right, the red corner at the top right"
    expect_pixel turned $((x0 + 5)) $((y0 + 5)) "127,127,127" "$1: and not at the top left"
    end_viewer "$1, turn"
}

# expect_whole_screen MODE WHAT SHOT: the viewer's window covers the screen, shows the
# status line at its bottom and the picture refitted, centred in the larger area.
expect_whole_screen() {
    local area_x place
    place=$(window_geometry "$(find_window 3 --name 'Diridodur viewer$')")
    [[ "$place" == "0,0 ${SCREEN_W}x${SCREEN_H}" ]] && pass "$1: $2: over the whole screen" ||
        fail "$1: $2: the window is at $place"
    shot "$3"
    area_x=$(viewer_area_x "$3")
    expect_pixel "$3" $((SCREEN_W - 10)) $((SCREEN_H - 3)) "$PANEL" "$1: $2: the status line at the screen's bottom"
    expect_pixel "$3" $((area_x + (SCREEN_W - area_x - 600) / 2 + 5)) $(((SCREEN_H - 24 - 400) / 2 + 5)) "$RED" \
        "$1: $2: the picture centred in the whole screen's area"
}

check_full_screen() {  # mode
    start_viewer "$WORK/corner.png"
    local before full
    before=$(window_geometry "$WID")
    [[ "$before" == "0,0 1020x700" ]] && pass "$1: windowed: $before" || fail "$1: windowed at $before"
    for key in m F11; do
        xdotool key "$key"
        sleep 1.5
        expect_whole_screen "$1" "$key" full
        xdotool key Escape
        sleep 1.5
        full=$(window_geometry "$(find_window 3 --name 'Diridodur viewer$')")
        [[ "$full" == "$before" ]] && pass "$1: Escape: back to $before" || fail "$1: after Escape the window is at $full"
    done
    kill -0 "$APP_PID" 2>/dev/null && pass "$1: Escape in full screen leaves the viewer running" ||
        fail "$1: Escape in full screen ended the viewer"
    if [[ $1 == openbox ]] && command -v wmctrl >/dev/null 2>&1; then
        wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
        sleep 1.5
        expect_whole_screen "$1" "maximised by the window manager" maximised
    elif [[ $1 == openbox ]]; then
        echo "SKIPPED: the maximise check needs wmctrl (Debian: apt-get install wmctrl)"
    fi
    end_viewer "$1, full screen"
}

check_slideshow() {  # mode
    start_viewer "$WORK/show/a.png"
    shot slide
    local area_x x y seen
    area_x=$(viewer_area_x slide)
    x=$((area_x + (1020 - area_x) / 2))
    y=338
    xdotool key p
    seen=$(WATCH_TIMES=1 watch_pixel "$x" "$y" 7500)
    # Red from the start, lime at about 3 s, blue 3 s after that.
    read -r -a words <<<"$seen"
    local colours="" times=()
    for w in "${words[@]}"; do
        colours+="${w%@*} "
        times+=("${w#*@}")
    done
    [[ "$colours" == "ff0000 00ff00 0000ff " ]] && pass "$1: the slideshow showed a, b and c in order" ||
        fail "$1: the slideshow showed $seen"
    if ((${#times[@]} == 3)); then
        local gap=$((times[2] - times[1]))
        ((times[1] >= 2700 && times[1] <= 3600 && gap >= 2700 && gap <= 3600)) &&
            pass "$1: the changes came ${times[1]} ms after P and $gap ms apart" ||
            fail "$1: the changes came ${times[1]} ms after P and $gap ms apart"
    fi
    end_viewer "$1, slideshow"
}

XVFB_SCREEN_FILE=1 start_xvfb "$WORK" "${SCREEN_W}x${SCREEN_H}" || exit 1
for mode in bare openbox; do
    [[ $mode == openbox ]] && start_openbox
    check_zoom "$mode"
    check_turn "$mode"
    check_full_screen "$mode"
    check_slideshow "$mode"
done
finish_checks "viewer views"
