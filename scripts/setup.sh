#!/usr/bin/env bash
# Makes sure the Debian packages for a task are there:
#   scripts/setup.sh build   what building the library and hueprobe needs
#   scripts/setup.sh run     that, and what running hueprobe needs (./run)
#   scripts/setup.sh test    that, and what the tests and benchmarks need (./test)
#   scripts/setup.sh fuzz    run's needs, and clang with libFuzzer (scripts/fuzz.sh)
#   scripts/setup.sh package build's needs, and what making the Debian packages (cpack)
#                            and trying them in a chroot (scripts/package_test.sh) need
#   scripts/setup.sh windows the cross build for 64-bit Windows (mingw-w64, GoogleTest's
#                            sources), Wine, which runs its tests, and NSIS for its
#                            installer, with Xvfb, xdotool and ImageMagick for its windows
# Run as root it installs what is missing with apt-get; otherwise it says what to
# install. Where dpkg is not there (another distribution, a hand-made toolchain) each
# need is checked by looking for what the package provides instead.
set -euo pipefail

task=${1:-test}

# Debian package, then a check that its content is present (used without dpkg).
build_needs=(
  "g++|command -v g++"
  "cmake|command -v cmake"
  "ninja-build|command -v ninja"
  "pkg-config|command -v pkg-config"
  "libfreetype-dev|pkg-config --exists freetype2"
  "libfontconfig-dev|pkg-config --exists fontconfig"
  "libpng-dev|pkg-config --exists libpng"
  "libjpeg62-turbo-dev|pkg-config --exists libjpeg"
  "libturbojpeg0-dev|pkg-config --exists libturbojpeg"
  "libsdl2-dev|pkg-config --exists sdl2"
  "libx11-dev|pkg-config --exists x11"
  # The Wayland display: the client library, the protocols and their generator, keys
  "libwayland-dev|pkg-config --exists wayland-client wayland-cursor && command -v wayland-scanner"
  "wayland-protocols|pkg-config --exists wayland-protocols"
  "libxkbcommon-dev|pkg-config --exists xkbcommon"
)
run_needs=(
  "fonts-dejavu-core|fc-list | grep -q DejaVuSans-Bold"
  "xfonts-base|test -d /usr/share/fonts/X11/misc"  # SDL's message boxes on X11 need core fonts
)
test_needs=(
  "fonts-dejavu-extra|fc-list | grep -q DejaVuSans-BoldOblique"  # the italic faces of the reference images
  "libgtest-dev|test -f /usr/include/gtest/gtest.h"
  "libgmock-dev|test -f /usr/include/gmock/gmock.h"
  "libbenchmark-dev|test -f /usr/include/benchmark/benchmark.h"
  "libxfixes-dev|pkg-config --exists xfixes"
  "xvfb|command -v Xvfb"
  "xauth|command -v xauth"
  "x11-xkb-utils|command -v setxkbmap"
  "x11-utils|command -v xwininfo"
  "x11-xserver-utils|command -v xrdb"  # loads a high-density desktop's Xft.dpi
  "openbox|command -v openbox"  # a window manager for the real-window tests
  "xdotool|command -v xdotool"
  "wmctrl|command -v wmctrl"  # asks the window manager to maximise a window
  "imagemagick|command -v import"
  "xclip|command -v xclip"
  "yad|command -v yad"  # the desktop font chooser; the library does without it
  "zenity|command -v zenity"  # the desktop file chooser; likewise
  "procps|command -v ps"
  "libjpeg-turbo-progs|command -v djpeg"  # remakes and checks the JPEG samples
  # A Wayland desktop for the tests: sway (headless), its screenshots, keys and clipboard
  "sway|command -v sway"
  "grim|command -v grim"
  "wtype|command -v wtype"
  "wl-clipboard|command -v wl-paste"
  "jq|command -v jq"  # reads sway's window tree
)
fuzz_needs=(
  "clang|command -v clang++"
  # libFuzzer and the sanitizer runtimes; clang only recommends them
  "libclang-rt-14-dev|find \"\$(clang++ -print-resource-dir)\" -name 'libclang_rt.fuzzer-*.a' | grep -q ."
)
windows_needs=(
  "cmake|command -v cmake"
  "ninja-build|command -v ninja"
  "g++-mingw-w64-x86-64-posix|command -v x86_64-w64-mingw32-g++-posix"
  "googletest|test -f /usr/src/googletest/CMakeLists.txt"  # built with the cross compiler
  "wine|command -v wine"
  "wine64|test -x /usr/lib/wine/wine64"
  "fonts-dejavu-core|fc-list | grep -q DejaVuSans-Bold"  # Wine's font mapper finds the system's fonts
  "fonts-dejavu-extra|fc-list | grep -q DejaVuSans-BoldOblique"
  "util-linux|command -v flock"  # one Wine prefix made once when tests start together
  "nsis|command -v makensis"  # cpack's Windows installer
  "unzip|command -v unzip"  # the installer test compares the zip with the installed files
  "xvfb|command -v Xvfb"  # the programs' windows under Wine, installed and built
  "xdotool|command -v xdotool"
  "imagemagick|command -v import"
  "xclip|command -v xclip"  # reads what hueprobe.exe copied, through Wine's clipboard bridge
  "x11-utils|command -v xwininfo"  # a window's place and size
  "openbox|command -v openbox"  # the window tests under a window manager as well
)
package_needs=(
  "dpkg-dev|command -v dpkg-shlibdeps"  # cpack finds the programs' library dependencies with it
  "debootstrap|command -v debootstrap"
  "imagemagick|command -v convert"  # reads the chroot's Xvfb screen
)

case "$task" in
  build) needs=("${build_needs[@]}") ;;
  run) needs=("${build_needs[@]}" "${run_needs[@]}") ;;
  test) needs=("${build_needs[@]}" "${run_needs[@]}" "${test_needs[@]}") ;;
  fuzz) needs=("${build_needs[@]}" "${run_needs[@]}" "${fuzz_needs[@]}") ;;
  package) needs=("${build_needs[@]}" "${package_needs[@]}") ;;
  windows) needs=("${windows_needs[@]}") ;;
  *) echo "usage: scripts/setup.sh [build|run|test|fuzz|package|windows]" >&2; exit 2 ;;
esac

have_dpkg=0
command -v dpkg-query >/dev/null 2>&1 && have_dpkg=1

missing=()
for need in "${needs[@]}"; do
  package=${need%%|*}
  check=${need#*|}
  if ((have_dpkg)); then
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && continue
  else
    bash -c "$check" >/dev/null 2>&1 && continue
  fi
  missing+=("$package")
done

((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null 2>&1; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: missing (Debian package names): ${missing[*]}" >&2
  echo "setup: run as root, or: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
