#!/usr/bin/env bash
# Builds the Debian packages and tries them where nothing else is installed: a fresh
# minimal Debian 12 chroot gets the packages with apt-get, then hueprobe, the viewer
# and the gallery (when the examples package holds them) are started from their menu
# entries' command lines, from /, under Xvfb inside the chroot, and must show their
# windows with their real content (and the viewer a picture named on its command line);
# the -dev package must build and run the consumer program with find_package and with
# pkg-config.
#
#   scripts/package_test.sh [build folder]        (default build-deb, the deb preset; needs root)
#
# The chroot is a copy of a cached `debootstrap --variant=minbase bookworm` folder,
# made once when absent: $DIRIDODUR_CHROOT_CACHE (default
# /var/tmp/diridodur-package-test/bookworm-minbase); downloaded packages are kept beside
# it for the next run. Besides the packages and what apt-get brings for them, the chroot
# gets only xvfb and xdotool (and g++, cmake and make for the -dev check;
# PACKAGE_TEST_DEV=0 leaves that out). The packages are installed without their
# Recommends, so the run proves their Depends are enough (PACKAGE_TEST_RECOMMENDS=1
# installs them as apt-get does by default). KEEP=1 leaves the chroot in place.
# What it needs on the host, scripts/setup.sh package installs: dpkg-dev (cpack's
# dependency list), debootstrap, ImageMagick (reads the chroot's screen).
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:-$SRC/build-deb}")
CACHE=${DIRIDODUR_CHROOT_CACHE:-/var/tmp/diridodur-package-test/bookworm-minbase}
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
JOBS=${JOBS:-2}

if [[ $(id -u) -ne 0 ]]; then
    echo "package_test: needs root (chroot, mount, apt-get inside the chroot)" >&2
    exit 2
fi
"$SRC/scripts/setup.sh" package

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
step() { echo "== $*"; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# ---- the packages ----------------------------------------------------------------------
step "building the packages in $BUILD"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
(cd "$SRC" && cmake --preset deb -B "$BUILD" "${launcher[@]}" >/dev/null)
if ! cmake --build "$BUILD" -j "$JOBS" >"$BUILD/package_test_build.log" 2>&1; then
    tail -n 40 "$BUILD/package_test_build.log"
    echo "FAIL: the build (whole log: $BUILD/package_test_build.log)"
    exit 1
fi
rm -f "$BUILD"/*.deb
start=$(now)
(cd "$BUILD" && cpack -G DEB >/dev/null)
echo "cpack -G DEB: $(since "$start") s"
debs=("$BUILD"/*.deb)
for package in hueprobe diridodur-examples libdiridodur-dev; do
    ls "$BUILD/${package}_"*.deb >/dev/null 2>&1 || fail "cpack made no $package package"
done
for deb in "${debs[@]}"; do
    printf '%-45s %9s bytes  Installed-Size %s KiB\n' "$(basename "$deb")" "$(stat -c %s "$deb")" \
        "$(dpkg-deb -f "$deb" Installed-Size)"
    for field in Depends Recommends Suggests; do
        value=$(dpkg-deb -f "$deb" "$field")
        [[ -n "$value" ]] && echo "    $field: $value"
    done
done
# Which example programs the package holds (grep reads the whole listing: with -q it
# would stop early and break dpkg-deb's pipe).
examples_listing=$(dpkg-deb -c "$BUILD"/diridodur-examples_*.deb)
viewer=0
gallery=0
[[ $(grep -c ' \./usr/bin/diridodur-viewer$' <<<"$examples_listing") -gt 0 ]] && viewer=1
[[ $(grep -c ' \./usr/bin/diridodur-gallery$' <<<"$examples_listing") -gt 0 ]] && gallery=1
((viewer)) || echo "note: the diridodur-examples package holds no diridodur-viewer yet: the viewer is not checked"
((gallery)) || echo "note: the diridodur-examples package holds no diridodur-gallery yet: the gallery is not checked"

# ---- a fresh chroot --------------------------------------------------------------------
CACHE_ROOT=$(dirname "$CACHE")
mkdir -p "$CACHE_ROOT/apt-archives/partial"
if [[ ! -x "$CACHE/usr/bin/apt-get" ]]; then
    step "debootstrap --variant=minbase bookworm into $CACHE (once)"
    rm -rf "$CACHE.new"
    debootstrap --variant=minbase bookworm "$CACHE.new" "$MIRROR" >"$CACHE_ROOT/debootstrap.log" 2>&1 ||
        { tail -n 20 "$CACHE_ROOT/debootstrap.log"; exit 1; }
    chroot "$CACHE.new" apt-get clean
    mv "$CACHE.new" "$CACHE"
fi

ROOT=$(mktemp -d /var/tmp/diridodur-package-test/chroot.XXXXXX)
WORK=$(mktemp -d /tmp/diridodur-package-test.XXXXXX)
mounted=()
pids=()
cleanup() {
    local pid i
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
    done
    if [[ "${KEEP:-0}" == 1 ]]; then
        echo "the chroot stays at $ROOT (mounts undone)"
    else
        # Only once nothing is mounted in it, so a failed umount never reaches the host.
        if ! grep -q " $ROOT/" /proc/mounts; then rm -rf "$ROOT"; fi
    fi
    # The screenshots stay for a look: what each program showed, with and without its data.
    mkdir -p "$BUILD/package_test_shots" && cp -f "$WORK"/*.png "$BUILD/package_test_shots/" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step "fresh chroot $ROOT (a copy of $CACHE)"
start=$(now)
cp -a "$CACHE/." "$ROOT/"
echo "copied in $(since "$start") s"
mount_in() {  # mount arguments... target (last)
    mount "$@"
    mounted+=("${*: -1}")
}
mount_in -t proc proc "$ROOT/proc"
mount_in -t sysfs sysfs "$ROOT/sys"
mount_in --bind /dev "$ROOT/dev"
mount_in -t tmpfs tmpfs "$ROOT/dev/shm"
mount_in --bind "$CACHE_ROOT/apt-archives" "$ROOT/var/cache/apt/archives"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
# No services start inside the chroot.
printf '#!/bin/sh\nexit 101\n' >"$ROOT/usr/sbin/policy-rc.d"
chmod +x "$ROOT/usr/sbin/policy-rc.d"
mkdir -p "$ROOT/tmp/debs"
cp "${debs[@]}" "$ROOT/tmp/debs/"

DISP=""
in_chroot() {
    chroot "$ROOT" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive ${DISP:+DISPLAY=$DISP} "$@"
}

step "apt-get install ./*.deb"
in_chroot apt-get update -q >/dev/null
recommends=(--no-install-recommends)
[[ "${PACKAGE_TEST_RECOMMENDS:-0}" == 1 ]] && recommends=()
start=$(now)
if in_chroot sh -c "cd /tmp/debs && apt-get install -y -q ${recommends[*]} ./*.deb" >"$WORK/install.log" 2>&1; then
    pass "the packages installed in $(since "$start") s: $(grep -E '^[0-9]+ upgraded' "$WORK/install.log")"
else
    tail -n 30 "$WORK/install.log"
    echo "FAIL: apt-get install of the packages"
    exit 1
fi
echo "chroot size with the packages: $(du -smx --exclude="$ROOT/var/cache/apt/archives" "$ROOT" | cut -f1) MiB"
for package in hueprobe diridodur-examples libdiridodur-dev; do
    if [[ $(in_chroot dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]]; then
        pass "$package is installed"
    else
        fail "$package is not installed"
    fi
done

step "the programs under Xvfb inside the chroot"
in_chroot apt-get install -y -q --no-install-recommends xvfb xdotool desktop-file-utils >"$WORK/xvfb-install.log" 2>&1 ||
    { tail -n 20 "$WORK/xvfb-install.log"; exit 1; }
# The menu entries: valid, naming an installed program and an installed icon.
check_menu_entry() {  # name
    local entry=/usr/share/applications/$1.desktop program icon
    if [[ ! -f "$ROOT$entry" ]]; then fail "no menu entry $entry"; return 0; fi
    if out=$(in_chroot desktop-file-validate "$entry" 2>&1) && [[ -z "$out" ]]; then
        pass "$entry is valid"
    else
        fail "desktop-file-validate $entry: $out"
    fi
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$ROOT$entry")
    if [[ -x "$ROOT$program" ]]; then pass "$entry starts $program"; else fail "$entry starts $program, which is not there"; fi
    icon=$(sed -n 's/^Icon=//p' "$ROOT$entry")
    if [[ -f "$ROOT/usr/share/icons/hicolor/48x48/apps/$icon.png" ]]; then
        pass "$entry's icon is /usr/share/icons/hicolor/48x48/apps/$icon.png"
    else
        fail "$entry's icon $icon is not installed"
    fi
}
check_menu_entry hueprobe
((viewer)) && check_menu_entry diridodur-viewer
mkdir -p "$ROOT/tmp/fb"
# -fbdir: the screen is also a file (XWD), which ImageMagick on the host reads.
chroot "$ROOT" /bin/sh -c 'exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -fbdir /tmp/fb 3>/tmp/display' \
    >"$WORK/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$ROOT/tmp/display" ]] && break; sleep 0.1; done
[[ -s "$ROOT/tmp/display" ]] || { echo "FAIL: Xvfb did not start: $(cat "$WORK/xvfb.log")"; exit 1; }
DISP=":$(head -n1 "$ROOT/tmp/display")"
SCREEN="$ROOT/tmp/fb/Xvfb_screen0"

# The command line of a menu entry, without its field codes (%f and the like).
desktop_exec() {
    sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/$1.desktop" | sed 's/ %[a-zA-Z]//g'
}
APP_PID=""
# start_program NAME FOLDER PROGRAM [ARGUMENTS...]: starts the program inside the chroot
# with FOLDER as its working directory; waits for its window (WINDOW).
start_program() {
    local name=$1
    shift
    # exec all the way down, so that $! is the program's own process.
    (exec chroot "$ROOT" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISP" \
        /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$@") >"$WORK/$name.out" 2>"$WORK/$name.err" &
    APP_PID=$!
    pids+=("$APP_PID")
    WINDOW=""
    for _ in $(seq 100); do
        WINDOW=$(in_chroot xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n1) || true
        [[ -n "$WINDOW" ]] && break
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    [[ -n "$WINDOW" ]]
}
# The program's window on the screen, as a PNG.
shot_window() {
    local X Y WIDTH HEIGHT
    eval "$(in_chroot xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    convert "xwd:$SCREEN" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$WORK/$1.png"
}
colours() { convert "$WORK/$1.png" -format %k info:; }
pixel() {  # shot x y -> "r,g,b"
    convert "$WORK/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
expect_pixel() {  # shot x y want what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [[ "$got" == "$4" ]]; then pass "$5: ($2, $3) is $got"; else fail "$5: ($2, $3) is $got, expected $4"; fi
}
# The program runs and shows exactly one window (a message box would be a second one).
expect_running_alone() {  # name
    if kill -0 "$APP_PID" 2>/dev/null; then pass "$1 is running"; else fail "$1 ended: $(cat "$WORK/$1.err")"; fi
    local windows
    windows=$(in_chroot xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
    if [[ "$windows" == 1 ]]; then pass "$1 shows one window"; else fail "$1 shows $windows windows (a message box?)"; fi
}
# Ends the program as a session's end does (SIGTERM: SDL turns it into a quit request).
stop_program() {  # name
    kill -TERM "$APP_PID" 2>/dev/null || true
    local rc=running
    for _ in $(seq 50); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            rc=0
            wait "$APP_PID" || rc=$?
            break
        fi
        sleep 0.1
    done
    if [[ "$rc" == running ]]; then
        kill -KILL "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
        fail "$1 did not end on SIGTERM within 5 s"
    elif [[ "$rc" == 0 ]]; then
        pass "$1 ended on SIGTERM with exit code 0"
    else
        fail "$1 ended on SIGTERM with exit code $rc"
    fi
    APP_PID=""
}
# check_program NAME DATA_FOLDER: the program, started as its menu entry starts it (or
# as /usr/bin/NAME when it has none) from /, shows one window with real content and is
# still running after a moment; then its own checks (check_NAME); the same program
# without its installed data folder shows something else, so the content came from
# that folder.
check_program() {
    local name=$1 data=$2 command
    if [[ -f "$ROOT/usr/share/applications/$name.desktop" ]]; then
        command=$(desktop_exec "$name")
        echo "$name: the menu entry's command: $command"
    else
        command=/usr/bin/$name
        echo "$name: no menu entry; $command"
    fi
    local -a argv
    read -ra argv <<<"$command"
    start=$(now)
    if ! start_program "$name" / "${argv[@]}"; then
        fail "$name showed no window; stderr: $(cat "$WORK/$name.err")"
        return 0
    fi
    pass "$name showed its window $(since "$start") s after its start"
    sleep 1.5
    expect_running_alone "$name"
    shot_window "$name"
    local n
    n=$(colours "$name")
    if ((n >= 8)); then pass "$name's window shows $n colours"; else fail "$name's window shows only $n colours"; fi
    if [[ -s "$WORK/$name.err" ]]; then echo "$name stderr: $(head -c 500 "$WORK/$name.err")"; fi
    stop_program "$name"
    "check_$name" "$name"

    # Without its data folder the window must differ: the check above saw the data.
    mv "$ROOT$data" "$ROOT$data.away"
    if start_program "$name-nodata" / "${argv[@]}"; then
        sleep 1.5
        shot_window "$name-nodata"
        if [[ $(convert "$WORK/$name.png" "$WORK/$name-nodata.png" -metric AE -compare -format %[distortion] info: 2>/dev/null || echo 1) != 0 ]]; then
            pass "without $data, $name's window differs (the check sees the installed data)"
        else
            fail "without $data, $name's window is the same: the check does not see the data"
        fi
        kill -KILL "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    else
        pass "without $data, $name shows no window"
    fi
    APP_PID=""
    mv "$ROOT$data.away" "$ROOT$data"
}
# hueprobe's own content: its blue frame, the black swatch and the palette's pure red,
# which is drawn from share/hueprobe/palette.bmp.
check_hueprobe() {
    expect_pixel "$1" 2 150 "0,0,255" "hueprobe: the blue frame on the left edge"
    expect_pixel "$1" 100 210 "0,0,0" "hueprobe: the swatch shows 0, 0, 0"
    expect_pixel "$1" 21 247 "255,0,0" "hueprobe: the palette's pure red"
}
# The viewer opens a picture named on its command line as a person in a terminal names
# it: relative to the folder they are in, with spaces in the names. The palette picture
# has thousands of colours, the viewer's own controls a few dozen.
check_diridodur-viewer() {
    local folder="/tmp/My Pictures" file="a palette (copy).bmp" without with
    mkdir -p "$ROOT$folder"
    cp "$ROOT/usr/share/hueprobe/palette.bmp" "$ROOT$folder/$file"
    if ! start_program "$1-file" "$folder" /usr/bin/diridodur-viewer "$file"; then
        fail "$1 \"$file\" showed no window; stderr: $(cat "$WORK/$1-file.err")"
        return 0
    fi
    sleep 1.5
    expect_running_alone "$1 \"$file\""
    shot_window "$1-file"
    without=$(colours "$1")
    with=$(colours "$1-file")
    if ((with >= without + 1000)); then
        pass "$1 \"$file\" (from \"$folder\") shows the picture: $with colours, $without without it"
    else
        fail "$1 \"$file\" (from \"$folder\"): $with colours, $without without the picture"
    fi
    stop_program "$1 \"$file\""
}
check_diridodur-gallery() { :; }

check_program hueprobe /usr/share/hueprobe
if ((viewer)); then
    check_program diridodur-viewer /usr/share/diridodur-examples
else
    echo "SKIPPED: diridodur-viewer (not in the package yet)"
fi
if ((gallery)); then
    check_program diridodur-gallery /usr/share/diridodur-examples
else
    echo "SKIPPED: diridodur-gallery (not in the package yet)"
fi

# ---- the -dev package: a program of someone else's builds against it --------------------
if [[ "${PACKAGE_TEST_DEV:-1}" == 1 ]]; then
    step "libdiridodur-dev: the consumer program with find_package and with pkg-config"
    in_chroot apt-get install -y -q --no-install-recommends g++ cmake make >"$WORK/dev-install.log" 2>&1 ||
        { tail -n 20 "$WORK/dev-install.log"; exit 1; }
    cp -r "$SRC/tests/consumer" "$ROOT/tmp/consumer"
    if in_chroot sh -c 'cmake -S /tmp/consumer -B /tmp/consumer-build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
                        cmake --build /tmp/consumer-build >/dev/null && /tmp/consumer-build/click_button' >"$WORK/find_package.log" 2>&1; then
        pass "find_package(diridodur): built and ran ($(tail -n1 "$WORK/find_package.log"))"
    else
        fail "find_package(diridodur): $(tail -n 15 "$WORK/find_package.log")"
    fi
    if in_chroot sh -c 'c++ -std=c++20 -O2 -o /tmp/click_button_pc /tmp/consumer/click_button.cpp $(pkg-config --cflags --libs diridodur-headless) &&
                        /tmp/click_button_pc' >"$WORK/pkg-config.log" 2>&1; then
        pass "pkg-config diridodur-headless: built and ran ($(tail -n1 "$WORK/pkg-config.log"))"
    else
        fail "pkg-config diridodur-headless: $(tail -n 15 "$WORK/pkg-config.log")"
    fi
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "PASS: the packages install in a fresh Debian 12 chroot and their programs run"
