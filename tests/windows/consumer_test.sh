#!/usr/bin/env bash
# A Windows programmer's use of the library: the cross build installed with cmake
# --install into a fresh prefix, the consumer program (tests/consumer) configured with
# the mingw-w64 toolchain file and find_package(diridodur) against that prefix, built,
# and run under Wine.
# Usage: consumer_test.sh <build folder> <scratch folder> <generator> [compiler launcher]
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:?usage: consumer_test.sh <build folder> <scratch folder> <generator> [launcher]}" && pwd)
WORK=${2:?scratch folder}
GENERATOR=${3:?generator}
LAUNCHER=${4:-}
# The build's Wine prefix (the consumer's build folder would otherwise get one of its own).
export WINEPREFIX=${WINEPREFIX:-$BUILD/wineprefix}

rm -rf "$WORK"
mkdir -p "$WORK"
echo "== cmake --install of the cross build's library into a fresh prefix"
cmake --install "$BUILD" --prefix "$WORK/prefix" --component dev >/dev/null

echo "== find_package through the toolchain file"
options=(-G "$GENERATOR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$SOURCE/cmake/mingw-w64-x86_64.cmake"
         -DCMAKE_PREFIX_PATH="$WORK/prefix")
[[ -n "$LAUNCHER" ]] && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER")
cmake -S "$SOURCE/tests/consumer" -B "$WORK/consumer" "${options[@]}" >/dev/null
cmake --build "$WORK/consumer"

echo "== under Wine"
out=$("$SOURCE/scripts/wine_run.sh" "$WORK/consumer/click_button.exe" | tr -d '\r')
echo "$out"
if [[ $out != clicked ]]; then
    echo "FAIL: the consumer built on the installed Windows library did not click its button"
    exit 1
fi
echo "PASS: a mingw project builds on the installed library with find_package and runs under Wine"
