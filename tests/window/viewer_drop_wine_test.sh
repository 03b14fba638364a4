#!/usr/bin/env bash
# Drops a picture on the Windows viewer under Wine as an X file manager does, with our
# own XDND drag source: Wine hands the drop to the window as WM_DROPFILES (with the
# file's DOS name), and the viewer shows the picture, a BMP whose name has a blank, a
# percent sign and an é, with its name in the title; Q then ends the viewer with 0.
# Usage: viewer_drop_wine_test.sh <diridodur-viewer.exe> <resource folder> <Wine prefix> <samples folder>
# The drag source is a Linux program built here from tests/sdl_window; exit 77
# (skipped) when Xvfb, xdotool, xwininfo, ImageMagick, a C++ compiler or Xlib's headers
# are missing.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: viewer_drop_wine_test.sh <diridodur-viewer.exe> <resource folder> <Wine prefix> <samples folder>"
VIEWER=$(realpath "${1:?$usage}")
RESOURCES=$(realpath "${2:?$usage}")
PREFIX=${3:?$usage}
SAMPLES=$(realpath "${4:?$usage}")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

skip_unless_tools "the Windows viewer drop test" "xvfb xdotool x11-utils imagemagick g++" \
    Xvfb xdotool xwininfo import convert c++
# Wine reads Unix file names in the locale's character set: a UTF-8 one, as on a
# person's desktop.
export LC_ALL=C.UTF-8

start_wine_test viewer_drop_wine_test "$PREFIX"
if ! c++ -O1 -I "$ROOT" -o "$WORK/xdnd_drag_source" "$ROOT/tests/sdl_window/xdnd_drag_source_main.cpp" -lX11 2>"$WORK/build.err"; then
    echo "SKIPPED: the drag source did not build (Debian: apt-get install g++ libx11-dev): $(head -n3 "$WORK/build.err")"
    exit 77
fi

PICTURE="$WORK/dropped 100% é.bmp"
cp "$SAMPLES/bmp/random_37x23.bmp" "$PICTURE"
convert "$PICTURE" "$WORK/file.png" 2>/dev/null

wine_start "$VIEWER" "$RESOURCES"
expect_window 'Diridodur viewer$' 30 diridodur-viewer.exe 1
if out=$("$WORK/xdnd_drag_source" "$WID" 870 300 "$PICTURE" 2>&1); then
    pass "the viewer accepted and finished the drop"
else
    fail "the drop: $out"
fi
want="dropped 100% é.bmp - Diridodur viewer"
got=""
for _ in $(seq 50); do  # the title follows once the picture is loaded
    got=$(xdotool getwindowname "$WID" 2>/dev/null)
    [[ "$got" == "$want" ]] && break
    sleep 0.1
done
[[ "$got" == "$want" ]] && pass "the title is \"$got\"" || fail "the title is \"$got\", expected \"$want\""

# The picture centred in the picture area (from the control column's right edge to the
# window's, 676 rows high), with the file's own colours.
xdotool mousemove 1010 690
sleep 0.3
shot dropped
area=$(viewer_area_x dropped)
for p in "0 0" "10 5" "36 22"; do
    read -r a b <<<"$p"
    expect_pixel dropped $((area + (1020 - area - 37) / 2 + a)) $((326 + b)) "$(rgb_of "$WORK/file.png" "$a" "$b")" \
        "file pixel ($a, $b)"
done

xdotool key q
expect_end 10 "the viewer did not end on Q"
[[ "$rc" == 0 ]] && pass "the viewer ended with 0" || fail "the viewer ended with $rc"
finish_checks "Windows viewer drop"
