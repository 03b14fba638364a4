#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine: cpack makes the installer and
# the zip from the cross build; the installer, run silently (/S) into a folder whose
# name has a space and a non-ASCII letter (/D=), puts the programs and their data there,
# a shortcut per program and the uninstaller's in the user's own Start menu, and an
# uninstall entry in the user's own registry, and no menu entry on the Linux desktop.
# hueprobe, started from what its shortcut names (read through the shell's own
# IShellLinkW by shortcut_reader.exe, with the icon each shortcut shows: its program's,
# which holds the Linux package's menu icon, as the installer does), shows its window under Xvfb with the frame and
# the palette from its data folder, and ends on Exit. The zip holds the same files. The
# silent uninstaller removes the folder, the shortcuts and the entry. Last, the installer
# without /D installs under the user's local application data.
# Usage: installer_test.sh <build folder> <shortcut_reader.exe>
# Exit 77 (skipped) only where makensis, Wine, Xvfb, xdotool or ImageMagick are missing.
set -u
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
source "$SOURCE/tests/window/lib.sh"

BUILD=$(cd "${1:?usage: installer_test.sh <build folder> <shortcut_reader.exe>}" && pwd)
READER=${2:?usage: installer_test.sh <build folder> <shortcut_reader.exe>}

skip_unless_tools "the Windows installer test" "nsis wine xvfb xdotool imagemagick unzip" \
    makensis wine winepath Xvfb xdotool import convert unzip

start_work windows_installer_test
# A Wine prefix of this test's own in the build folder (made once; the first run takes
# some 12 s more), with a wineserver for this run only: Wine's desktop process keeps the
# display of the program that started it, so every program here, the installer first,
# starts on this run's X server, and no test running beside it without a display shares
# that desktop. Wine's menu builder is off, and pointed at a folder of this run all the
# same, so that the shortcuts never become entries in the Linux user's menu.
export WINEPREFIX=$BUILD/wineprefix-installer WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME=$WORK/xdg-data
wine_run() { "$SOURCE/scripts/wine_run.sh" "$@"; }
ms_since() { echo $(((${EPOCHREALTIME/./} - $1) / 1000)); }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueprobe'

start_xvfb "$WORK" || exit 1
trap 'wineserver -k 2>/dev/null; end_work' EXIT
t=${EPOCHREALTIME/./}
wine_run --server
echo "Wine ready in $(ms_since "$t") ms"
# What an earlier run that stopped half-way left in the prefix.
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/{Roaming/Microsoft/Windows/"Start Menu"/Programs,Local/Programs}/Hueprobe
wine_run reg delete "$uninstall_key" /f >/dev/null 2>&1

# ---- the packages -------------------------------------------------------------------------
t=${EPOCHREALTIME/./}
if ! (cd "$BUILD" && cpack --config CPackConfig.cmake -B "$WORK/packages") >"$WORK/cpack.log" 2>&1; then
    echo "FAIL: cpack: $(tail -20 "$WORK/cpack.log")"
    exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")
setup=$WORK/packages/hueprobe-$version-setup.exe
zip=$WORK/packages/hueprobe-$version-win64.zip
for f in "$setup" "$zip"; do
    [[ -f $f ]] || { echo "FAIL: cpack made no $(basename "$f"): $(ls "$WORK/packages")"; exit 1; }
done
echo "packages made in $(ms_since "$t") ms: $(basename "$setup") $(stat -c %s "$setup") bytes," \
    "$(basename "$zip") $(stat -c %s "$zip") bytes"
# The installer shows hueprobe's menu icon: its resources hold the pictures of the Linux
# package's icon.
objcopy=$(sed -n 's/^CMAKE_OBJCOPY:FILEPATH=//p' "$BUILD/CMakeCache.txt")
"$objcopy" -O binary --only-section=.rsrc "$setup" "$WORK/setup.rsrc" 2>/dev/null
setup_resources=$(od -An -v -tx1 "$WORK/setup.rsrc" 2>/dev/null | tr -d ' \n')
for size in 48 128; do
    picture=$(od -An -v -tx1 "$SOURCE/resources/icons/hueprobe-$size.png" | tr -d ' \n')
    [[ -n $setup_resources && $setup_resources == *"$picture"* ]] && pass "the installer's icon holds hueprobe-$size.png" \
        || fail "the installer's resources do not hold hueprobe-$size.png"
done
# Installs without elevation: the manifest asks for the rights the user already has.
if grep -aq 'requestedExecutionLevel level="asInvoker"' "$setup"; then
    pass "the installer asks for no elevation (asInvoker)"
else
    fail "the installer's manifest does not say asInvoker"
fi

# ---- silent install into a folder of an odd name --------------------------------------------
inst="$WORK/Programs Ü/Hueprobe"
mkdir -p "$WORK/Programs Ü"
t=${EPOCHREALTIME/./}
# /D= takes the rest of the command line as it is, spaces and all, unquoted, as typed into
# a Windows console; Wine quotes an argument that holds a space, so the folder goes in as
# words, which Wine joins with single spaces.
IFS=' ' read -ra target_words <<<"/D=$(winepath -w "$inst")"
wine_run "$setup" /S "${target_words[@]}" >"$WORK/setup.log" 2>&1
rc=$?
echo "installed in $(ms_since "$t") ms"
[[ $rc -eq 0 ]] || fail "the installer ended with $rc: $(cat "$WORK/setup.log")"
for f in bin/hueprobe.exe bin/diridodur-gallery.exe bin/diridodur-viewer.exe Uninstall.exe \
    share/hueprobe/palette.bmp share/hueprobe/Resources/Pointers/Arrow.cur \
    share/diridodur-examples/Resources/Pointers/Arrow.cur; do
    [[ -f $inst/$f ]] || fail "not installed: $f"
done
if [[ ! -f $inst/bin/hueprobe.exe ]]; then
    echo "FAIL: nothing to start; installed: $(cd "$WORK" && find . -path ./packages -prune -o -print | head -20)"
    exit 1
fi

# The zip: the same files (the uninstaller aside) under one top folder.
(cd "$inst" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort) >"$WORK/installed.txt"
unzip -Z1 "$zip" | grep -v '/$' | sed "s|^hueprobe-$version-win64/||" | sort >"$WORK/zipped.txt"
if diff "$WORK/installed.txt" "$WORK/zipped.txt" >"$WORK/zip.diff"; then
    pass "the zip holds the installed files ($(wc -l <"$WORK/zipped.txt"))"
else
    fail "the zip and the installed folder differ: $(head -10 "$WORK/zip.diff")"
fi

# The user's own Start menu (not the one all users share) and registry.
menu=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Hueprobe' \
    -type d 2>/dev/null | head -1)
if [[ -z $menu ]]; then
    fail "no Hueprobe folder in the user's Start menu"
else
    for name in Hueprobe "Diridodur Gallery" "Diridodur Viewer" Uninstall; do
        [[ -f $menu/$name.lnk ]] || fail "no shortcut $name.lnk in $menu"
    done
fi
# Exported, as UTF-16: reg query writes in the console's code page, which has no Ü.
wine_run reg export "$uninstall_key" "$(winepath -w "$WORK/uninstall.reg")" /y >/dev/null 2>&1
location=$(iconv -f UTF-16 -t UTF-8 "$WORK/uninstall.reg" 2>/dev/null | tr -d '\r' | sed -n 's/^"InstallLocation"="\(.*\)"$/\1/p')
if [[ ${location//\\\\/\\} == "$(winepath -w "$inst")" ]]; then
    pass "the uninstall entry is the user's and names the folder"
else
    fail "the user's uninstall entry names \"$location\", not the folder"
fi
if [[ -n $(find "$XDG_DATA_HOME" -type f 2>/dev/null) ]]; then
    fail "Wine wrote menu entries: $(find "$XDG_DATA_HOME" -type f | head -3)"
fi

# What a shortcut starts, as Unix paths: "<program>|<working folder>"; ICON gets the icon
# it shows: "<the file it comes from, as a Unix path>|<index> <icons in that file>".
shortcut() {
    local out
    ICON=""
    out=$(wine_run "$READER" "$(winepath -w "$menu/$1.lnk")" 2>&1) || { echo "error: $out"; return; }
    out=${out//$'\r'/}
    local target folder
    target=$(sed -n 1p <<<"$out")
    folder=$(sed -n 2p <<<"$out")
    ICON="$(winepath -u "$(sed -n 3p <<<"$out")" 2>/dev/null)|$(sed -n 4p <<<"$out")"
    echo "$(winepath -u "$target" 2>/dev/null)|$(winepath -u "$folder" 2>/dev/null)"
}
for pair in "Hueprobe:hueprobe" "Diridodur Gallery:diridodur-gallery" "Diridodur Viewer:diridodur-viewer"; do
    shortcut "${pair%%:*}" >"$WORK/shortcut"
    got=$(<"$WORK/shortcut")
    want="$inst/bin/${pair#*:}.exe|$inst/bin"
    if [[ ${got%/} == "$want" ]]; then
        pass "${pair%%:*}.lnk starts ${pair#*:}.exe in its bin folder"
    else
        fail "${pair%%:*}.lnk: got \"$got\", expected \"$want\""
    fi
    # The menu icon: the program's own first icon (the one the build gave it).
    if [[ $ICON =~ ^(.*)\|0\ ([0-9]+)$ && ${BASH_REMATCH[1]} == "$inst/bin/${pair#*:}.exe" && ${BASH_REMATCH[2]} -ge 1 ]]; then
        pass "${pair%%:*}.lnk shows the first of the ${BASH_REMATCH[2]} icon(s) of ${pair#*:}.exe"
    else
        fail "${pair%%:*}.lnk's icon: \"$ICON\", expected the first icon of $inst/bin/${pair#*:}.exe"
    fi
done

# ---- hueprobe from its shortcut ---------------------------------------------------------------
hueprobe_line=$(shortcut Hueprobe)
program=${hueprobe_line%%|*}
folder=${hueprobe_line#*|}
if [[ -f $program && -d $folder ]]; then
    (cd "$folder" && exec "$SOURCE/scripts/wine_run.sh" "$program") >"$WORK/app.out" 2>"$WORK/app.err" &
    APP_PID=$!
    if timeout 30 xdotool search --sync --onlyvisible --name '^Hueprobe 0\.01$' >/dev/null 2>&1; then
        sleep 0.5  # the first pass of the main loop repaints with the read-outs
        shot first
        expect_pixel first 2 150 "0,0,255" "the blue frame on the left edge"
        # Drawn from palette.bmp: the program found its data from bin\, where it started.
        expect_pixel first 21 247 "255,0,0" "the palette's pure red"
        xdotool mousemove 93 281 click 1  # Exit
        for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$APP_PID" 2>/dev/null; then
            fail "hueprobe did not end within 10 s of Exit"
        else
            wait "$APP_PID"
            rc=$?
            APP_PID=""
            [[ $rc -eq 0 ]] && pass "Exit ends the installed hueprobe with 0" || fail "hueprobe ended with $rc after Exit"
        fi
    else
        fail "the installed hueprobe showed no window; stderr: $(cat "$WORK/app.err")"
    fi
else
    fail "Hueprobe.lnk names no program to start (\"$hueprobe_line\")"
fi
if [[ -n $APP_PID ]]; then
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
fi

# ---- silent uninstall -----------------------------------------------------------------------
# The uninstaller copies itself to the temporary folder and goes on from there after the
# started copy has ended: the folder going is the sign it is at work, the Start-menu
# folder going (it goes after the folder, a moment later on a busy machine) that it has
# finished.
t=${EPOCHREALTIME/./}
wine_run "$inst/Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "the uninstaller ended with $?"
for _ in $(seq 300); do [[ -e $inst || ( -n $menu && -e $menu ) ]] || break; sleep 0.1; done
if [[ -e $inst ]]; then
    fail "the folder is still there 30 s after the uninstaller started: $(cd "$inst" && find . | head -5)"
else
    echo "uninstalled in $(ms_since "$t") ms"
    pass "the uninstaller removed the folder"
fi
[[ -d "$WORK/Programs Ü" ]] || fail "the uninstaller removed the folder above the install folder"
if [[ -n $menu && -e $menu ]]; then fail "the Start-menu folder is still there 30 s after: $(ls "$menu")"; fi
entry_left=yes
for _ in $(seq 20); do
    wine_run reg query "$uninstall_key" >/dev/null 2>&1 || { entry_left=""; break; }
    sleep 0.5
done
[[ -z $entry_left ]] || fail "the uninstall entry is still there"

# ---- by default: the user's local application data ---------------------------------------------
# A file of the user's own in the folder stays, and with it the folder: the uninstaller
# removes what the installer put there and nothing else.
wine_run "$setup" /S >"$WORK/setup-default.log" 2>&1 || fail "the installer without /D ended with $?"
default=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Programs/Hueprobe' -type d 2>/dev/null | head -1)
if [[ -n $default && -f $default/bin/hueprobe.exe ]]; then
    pass "without /D it installs under AppData\\Local\\Programs\\Hueprobe"
    echo "mine" >"$default/notes.txt"
    wine_run "$default/Uninstall.exe" /S >/dev/null 2>&1
    for _ in $(seq 300); do [[ -e $default/Uninstall.exe ]] || break; sleep 0.1; done
    sleep 0.5  # the uninstaller's last step, removing the folder if empty
    left=$(cd "$default" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
    if [[ $left == "./notes.txt " ]]; then
        pass "uninstalling leaves the user's own file and its folder alone"
    else
        fail "after uninstalling, the folder holds: ${left:-nothing (or is gone)}"
    fi
    rm -rf "$default"
else
    fail "without /D nothing was installed under AppData\\Local\\Programs\\Hueprobe"
fi

exit $((failures > 0))
