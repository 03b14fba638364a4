#!/usr/bin/env bash
# A Windows programmer's use of the library: the cross build installed with cmake
# --install into a fresh prefix, the consumer program (tests/consumer) configured with
# the mingw-w64 toolchain file and find_package(diridodur) against that prefix, built,
# and run under Wine; hueprobe, the gallery and the viewer built the same way
# (tests/consumer/programs).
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

echo "== hueprobe, the gallery and the viewer on the installed headers alone"
cmake -S "$SOURCE/tests/consumer/programs" -B "$WORK/programs" "${options[@]}" -DDIRIDODUR_TREE="$SOURCE" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
[[ -f "$WORK/programs/compile_commands.json" ]] || { echo "FAIL: no compile commands to check"; exit 1; }
if grep -E -e "(-I|-isystem) *(\\\\\")?$SOURCE/?( |\\\\\"|$)" "$WORK/programs/compile_commands.json"; then
    echo "FAIL: the programs were compiled with the checkout on the include path"
    exit 1
fi
cmake --build "$WORK/programs"

echo "== under Wine"
out=$("$SOURCE/scripts/wine_run.sh" "$WORK/consumer/click_button.exe" | tr -d '\r')
echo "$out"
if [[ $out != clicked ]]; then
    echo "FAIL: the consumer built on the installed Windows library did not click its button"
    exit 1
fi
echo "PASS: a mingw project builds on the installed library with find_package and runs under Wine; so do our programs"
