#!/usr/bin/env bash
# Builds and runs the consumer program (tests/consumer) three ways: with the library
# added by add_subdirectory, with find_package against a fresh cmake --install into a
# scratch prefix, and with pkg-config against the same prefix. Against that prefix it
# also builds hueprobe, the gallery and the viewer (tests/consumer/programs), so a
# program of ours that reaches for a header we do not install fails here.
# Usage: consumer_test.sh <source dir> <scratch dir> <generator> [compiler launcher]
set -euo pipefail
SRC=${1:?usage: consumer_test.sh <source dir> <scratch dir> <generator> [launcher]}
WORK=${2:?scratch dir}
GENERATOR=${3:?generator}
LAUNCHER=${4:-}
CONSUMER="$SRC/tests/consumer"
mkdir -p "$WORK"
# Release: no debug paths in the objects, so a compiler cache can reuse them here.
common=(-G "$GENERATOR" -DCMAKE_BUILD_TYPE=Release)
[[ -n "$LAUNCHER" ]] && common+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER" -DCMAKE_C_COMPILER_LAUNCHER="$LAUNCHER")

step() { echo "== $*"; }

step "add_subdirectory"
cmake -S "$CONSUMER" -B "$WORK/subdirectory" "${common[@]}" -DDIRIDODUR_SOURCE="$SRC" >/dev/null
cmake --build "$WORK/subdirectory"
"$WORK/subdirectory/click_button"

step "cmake --install into a fresh prefix"
rm -rf "$WORK/prefix" "$WORK/installed" "$WORK/programs"
cmake -S "$SRC" -B "$WORK/library" "${common[@]}" >/dev/null \
    -DDIRIDODUR_TESTS=OFF -DDIRIDODUR_BENCH=OFF -DDIRIDODUR_HUEPROBE=OFF
cmake --build "$WORK/library"
cmake --install "$WORK/library" --prefix "$WORK/prefix" >/dev/null

step "find_package"
cmake -S "$CONSUMER" -B "$WORK/installed" "${common[@]}" -DCMAKE_PREFIX_PATH="$WORK/prefix" >/dev/null
cmake --build "$WORK/installed"
"$WORK/installed/click_button"

step "the project's programs on the installed headers alone"
cmake -S "$CONSUMER/programs" -B "$WORK/programs" "${common[@]}" -DCMAKE_PREFIX_PATH="$WORK/prefix" \
    -DDIRIDODUR_TREE="$SRC" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Only the prefix may give the library's headers: no include path into the checkout.
[[ -f "$WORK/programs/compile_commands.json" ]] || { echo "FAIL: no compile commands to check"; exit 1; }
if grep -E -e "(-I|-isystem) *(\\\\\")?$SRC/?( |\\\\\"|$)" "$WORK/programs/compile_commands.json"; then
    echo "FAIL: the programs were compiled with the checkout on the include path"
    exit 1
fi
cmake --build "$WORK/programs"

step "pkg-config"
export PKG_CONFIG_PATH="$WORK/prefix/lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
read -ra flags <<<"$(pkg-config --cflags --libs diridodur-headless)"
${LAUNCHER:+$LAUNCHER} c++ -std=c++20 -O2 -o "$WORK/click_button_pc" "$CONSUMER/click_button.cpp" "${flags[@]}"
"$WORK/click_button_pc"
echo "PASS: the consumer builds and runs with add_subdirectory, find_package and pkg-config; the programs build on the installed package"
