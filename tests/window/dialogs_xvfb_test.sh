#!/usr/bin/env bash
# The real programs with quick hands and dialogs, on a bare X server (Xvfb) and under a
# window manager (openbox):
# - hueprobe: Ctrl+C and Ctrl+Shift+C typed in one go (xdotool key, keys 12 ms apart)
#   copy the HTML and the R,G,B read-out;
# - the gallery's message box: the window under it is repainted when the box is dragged
#   over it and away, the box takes its OK, the next click on the window acts (five
#   times over: the box may take the release of the press that opened it), and SIGTERM
#   while the box is up ends the program within a second and takes the box down;
# - the viewer's file chooser (zenity): the same repaint, and SIGTERM ends the viewer and
#   its chooser within a second;
# - both dialogs are transient for the program's window, take a key typed at once
#   (Return, Escape) with or without a window manager, and go with the program when its
#   connection to the display is killed (xdotool windowkill, as xkill does);
# - the viewer given a damaged picture: once its box is answered the window shows the
#   viewer, drawn while the box was up.
# Usage: dialogs_xvfb_test.sh <hueprobe> <diridodur-gallery> <diridodur-viewer> <resources folder>
# Exit 77 (skipped) only when Xvfb, xdotool, xclip, xwininfo, ImageMagick or openbox are
# missing; the chooser part is skipped alone without zenity.
set -u
source "$(dirname "$0")/lib.sh"

usage="usage: dialogs_xvfb_test.sh <hueprobe> <diridodur-gallery> <diridodur-viewer> <resources folder>"
HUEPROBE=$(realpath "${1:?$usage}")
GALLERY=$(realpath "${2:?$usage}")
VIEWER=$(realpath "${3:?$usage}")
RESOURCES=$(realpath "${4:?$usage}")
DAMAGED_JPEG=$(realpath "$(dirname "$0")/../samples/jpeg/damaged.jpg")
# How long a program may take to end once asked (a sanitizer build runs slower).
LIMIT_MS=$((1000 * ${DIRIDODUR_TIME_FACTOR:-1}))

skip_unless_tools "the dialogs window test" "xvfb xdotool xclip x11-utils imagemagick openbox" \
    Xvfb xdotool xclip xwininfo import convert openbox

start_work dialogs_xvfb_test
# The program and what it started (its chooser) go first, at once.
kill_app() { kill -9 $(pgrep -P "$APP_PID") 2>/dev/null; kill -9 "$APP_PID" 2>/dev/null; }
trap '[[ -n "$APP_PID" ]] && kill_app; end_work' EXIT

start_xvfb "$WORK" || exit 1

# Times are in milliseconds, read as $((${EPOCHREALTIME/./} / 1000)): no process is
# started for them, which on a busy machine would add to what is measured.
CLICK_HOLD=0.1  # lib.sh's click, with a quick press
start() {  # program title [argument...]: started from the resources folder, its window shown
    start_program "$RESOURCES" "$1" "${@:3}"
    if [[ -z "$(wait_window "$2" 10)" ]]; then
        fail "$1 showed no window; stderr: $(cat "$WORK/app.err")"
        return 1
    fi
    sleep 0.5
}
# Waits for the program to end (at most 5 s); ENDED_MS is how long that took from
# $1 (a time in milliseconds), RC its exit code ("hung" when it did not end: it is killed).
wait_end_since() {
    while kill -0 "$APP_PID" 2>/dev/null && (($((${EPOCHREALTIME/./} / 1000)) - $1 < 5000)); do sleep 0.01; done
    ENDED_MS=$(($((${EPOCHREALTIME/./} / 1000)) - $1))
    if kill -0 "$APP_PID" 2>/dev/null; then
        kill_app
        wait "$APP_PID" 2>/dev/null
        RC=hung
    else
        wait "$APP_PID"
        RC=$?
    fi
    APP_PID=""
}
shown() { xwininfo -name "$1" 2>/dev/null | grep -q IsViewable; }
# Whether the dialog window is transient for the program's window (named by its title),
# so that the desktop keeps it above that window and raises the two together.
expect_transient() {  # dialog-id program-title what
    local owner for
    owner=$(xwininfo -name "$2" 2>/dev/null | awk '/Window id:/{print $4}')
    for=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '{print $NF}')
    if [[ -n "$owner" && "$for" == 0x* && $((for)) == $((owner)) ]]; then
        pass "$3: transient for the program's window"
    else
        fail "$3: WM_TRANSIENT_FOR is \"$for\", the program's window is $owner"
    fi
}
# A key typed at once, with the pointer where it was, answers the dialog: it has the
# keyboard as soon as it shows, with or without a window manager to give it.
expect_key_answers() {  # key dialog-title what
    xdotool key "$1"
    for _ in $(seq 20); do shown "$2" || break; sleep 0.05; done
    if shown "$2"; then fail "$3: $1 left the dialog up"; else pass "$3: $1 answered the dialog"; fi
}
# Kills the program's connection to the display (as xkill does); the program and its
# dialog, named by its title, must both be gone within a second.
expect_gone_with_its_window() {  # program-title dialog-title what
    local t0
    t0=$((${EPOCHREALTIME/./} / 1000))
    xdotool search --onlyvisible --name "$1" windowkill 2>/dev/null
    wait_end_since "$t0"
    sleep 0.3
    if shown "$2"; then
        fail "$3: the dialog outlived its program ($RC)"
        xdotool search --name "^$2\$" windowkill 2>/dev/null  # the next checks start clean
    else
        pass "$3: the program ($RC after $ENDED_MS ms) and its dialog are gone"
    fi
}
# Clicks the OK button of the message box with this window id (centred, 27 pixels above
# its bottom edge).
click_ok() {
    local bx by bw bh
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "bx=" $4} /Absolute upper-left Y/{print "by=" $4}
                                    /Width/{print "bw=" $2} /Height/{print "bh=" $2}')"
    click $((bx + bw / 2)) $((by + bh - 27))
}
# The rectangle of the screen as it is before a dialog opens.
shot_before() {  # x y w h
    import -display "$DISPLAY" -window root -crop "${3}x${4}+${1}+${2}" +repage "$WORK/before.png"
}
# Drags the dialog over the rectangle (x, y) of the program's window and away again;
# the rectangle must look as it did before the dialog opened (shot_before).
cover_and_uncover() {  # window x y w h what
    local id=$1 x=$2 y=$3 w=$4 h=$5
    xdotool windowmove --sync "$id" "$((x - 10))" "$((y - 10))" 2>/dev/null
    sleep 0.4
    import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$WORK/covered.png"
    xdotool windowmove --sync "$id" 560 520 2>/dev/null
    sleep 0.6
    import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$WORK/after.png"
    local covered differing
    covered=$(compare -metric AE "$WORK/before.png" "$WORK/covered.png" null: 2>&1)
    differing=$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)
    if [[ "$covered" == 0 ]]; then
        fail "$6: the dialog did not cover the window"
    elif [[ "$differing" == 0 ]]; then
        pass "$6: repainted after the dialog was dragged over it and away"
    else
        fail "$6: $differing pixels differ after the dialog was dragged over it and away"
    fi
}

for desktop in bare openbox; do
    if [[ $desktop == openbox ]]; then
        start_openbox
    fi

    # ---- quick chords in hueprobe ---------------------------------------------------------
    if start "$HUEPROBE" '^Hueprobe 0\.01$'; then
        xdotool mousemove 100 60
        sleep 0.2
        for round in 1 2 3; do
            for chord in ctrl+c:'#000000' ctrl+shift+c:'0,0,0'; do
                xdotool key "${chord%%:*}"
                sleep 0.4
                got=$(timeout 5 xclip -o -selection clipboard 2>&1)
                if [[ "$got" == "${chord#*:}" ]]; then
                    pass "$desktop: quick ${chord%%:*} ($round) copied \"$got\""
                else
                    fail "$desktop: quick ${chord%%:*} ($round): the clipboard holds \"$got\", expected \"${chord#*:}\""
                fi
            done
        done
        t0=$((${EPOCHREALTIME/./} / 1000))
        kill -TERM "$APP_PID"
        wait_end_since "$t0"
    fi

    # ---- the gallery's message box ---------------------------------------------------------
    if start "$GALLERY" '^diridodur gallery$'; then
        shot_before 40 40 300 60
        click 590 276
        if BOX=$(wait_named Gallery); then
            sleep 0.3
            expect_transient "$BOX" "diridodur gallery" "$desktop: the message box"
            cover_and_uncover "$BOX" 40 40 300 60 "$desktop: gallery under its message box"
            click_ok "$BOX"
            sleep 0.5
            if shown Gallery; then fail "$desktop: the message box did not take its OK"; fi
            if kill -0 "$APP_PID" 2>/dev/null; then
                pass "$desktop: the message box took its OK, the gallery runs on"
            else
                fail "$desktop: the gallery ended with its message box"
            fi
            # The first click after a box has gone must act: each opens the box again.
            acted=0
            for round in 1 2 3 4 5; do
                click 590 276
                BOX=$(wait_named Gallery 40) || break
                acted=$round
                sleep 0.3
                click_ok "$BOX"
                sleep 0.5
            done
            if [[ $acted == 5 ]]; then
                pass "$desktop: the first click after each of 5 message boxes acted"
            else
                fail "$desktop: the first click after message box $((acted + 1)) was lost"
            fi
        else
            fail "$desktop: no message box appeared"
        fi
        [[ -n "$APP_PID" ]] && { kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""; }
    fi
    if start "$GALLERY" '^diridodur gallery$'; then
        click 590 276
        if wait_named Gallery >/dev/null; then
            sleep 0.3
            t0=$((${EPOCHREALTIME/./} / 1000))
            kill -TERM "$APP_PID"
            wait_end_since "$t0"
            if [[ ($RC == 0 || $RC == 143) && $ENDED_MS -le $LIMIT_MS ]]; then
                pass "$desktop: SIGTERM under a message box ended the gallery in $ENDED_MS ms ($RC)"
            else
                fail "$desktop: SIGTERM under a message box: $RC after $ENDED_MS ms"
            fi
            sleep 0.2
            if shown Gallery; then fail "$desktop: the message box outlived the gallery"; fi
        else
            fail "$desktop: no message box appeared"
        fi
    fi
    if start "$GALLERY" '^diridodur gallery$'; then
        click 590 276
        if wait_named Gallery >/dev/null; then
            sleep 0.3
            expect_key_answers Return Gallery "$desktop: the gallery's message box"
        else
            fail "$desktop: no message box appeared"
        fi
        click 590 276
        if wait_named Gallery >/dev/null; then
            sleep 0.3
            expect_gone_with_its_window '^diridodur gallery$' Gallery "$desktop: the gallery's window killed under a box"
        else
            fail "$desktop: no message box appeared"
        fi
    fi

    # ---- a box during the viewer's start, answered: the window shows what was drawn since --
    # The viewer draws its controls and the failure after the box; taking the window's
    # picture from before the box back on activation would leave it black.
    if start "$VIEWER" 'Diridodur viewer' "$DAMAGED_JPEG"; then
        if BOX=$(wait_named "Jpeg Files"); then
            sleep 0.3
            xdotool windowfocus --sync "$BOX" 2>/dev/null
            xdotool key Return
            for _ in $(seq 40); do shown "Jpeg Files" || break; sleep 0.05; done
            sleep 0.5
            import -display "$DISPLAY" -window root "$WORK/after_box.png"
            got=$(convert "$WORK/after_box.png" -format '%[pixel:p{5,5}]' info: | tr -d 'srgb()')
            if [[ "$got" == "22,28,46" ]]; then
                pass "$desktop: after the failed load's box the viewer's panel shows"
            else
                fail "$desktop: after the failed load's box the viewer's panel is $got, expected 22,28,46"
            fi
        else
            fail "$desktop: no box for a damaged picture"
        fi
        [[ -n "$APP_PID" ]] && { kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""; }
    fi

    # ---- the viewer's file chooser ---------------------------------------------------------
    if ! command -v zenity >/dev/null 2>&1; then
        echo "SKIPPED: the chooser part needs zenity (Debian: apt-get install zenity)"
    elif start "$VIEWER" '^Diridodur viewer$'; then
        shot_before 40 40 300 200
        xdotool key o
        if CHOOSER=$(wait_named "Open a picture"); then
            sleep 1  # it fills its lists once it shows
            expect_transient "$CHOOSER" "Diridodur viewer" "$desktop: the file chooser"
            cover_and_uncover "$CHOOSER" 40 40 300 200 "$desktop: viewer under its file chooser"
            chooser_pid=$(pgrep -P "$APP_PID" | head -n1)
            t0=$((${EPOCHREALTIME/./} / 1000))
            kill -TERM "$APP_PID"
            wait_end_since "$t0"
            if [[ ($RC == 0 || $RC == 143) && $ENDED_MS -le $LIMIT_MS ]]; then
                pass "$desktop: SIGTERM under the file chooser ended the viewer in $ENDED_MS ms ($RC)"
            else
                fail "$desktop: SIGTERM under the file chooser: $RC after $ENDED_MS ms"
            fi
            if [[ -n "$chooser_pid" ]] && kill -0 "$chooser_pid" 2>/dev/null; then
                fail "$desktop: the file chooser outlived the viewer"
                kill "$chooser_pid"
            fi
        else
            fail "$desktop: no file chooser appeared"
            kill -9 "$APP_PID"
            wait "$APP_PID" 2>/dev/null
            APP_PID=""
        fi
        if start "$VIEWER" '^Diridodur viewer$'; then
            xdotool key o
            if wait_named "Open a picture" >/dev/null; then
                sleep 1
                expect_key_answers Escape "Open a picture" "$desktop: the viewer's file chooser"
            else
                fail "$desktop: no file chooser appeared"
            fi
            sleep 0.5  # the chooser's window goes a moment before its process ends
            xdotool key o
            if wait_named "Open a picture" >/dev/null; then
                sleep 1
                expect_gone_with_its_window '^Diridodur viewer$' "Open a picture" \
                    "$desktop: the viewer's window killed under its file chooser"
            else
                fail "$desktop: no file chooser appeared after the first one was answered"
                kill -9 $(pgrep -P "$APP_PID") "$APP_PID" 2>/dev/null
                wait "$APP_PID" 2>/dev/null
                APP_PID=""
            fi
        fi
    fi
done

finish_checks
