#!/usr/bin/env bash
# The cross build configured by hand as the README shows it, the benchmarks left on (the
# default), on a machine without Google Benchmark for Windows (Debian has it for Linux
# only): the configure goes through, and the start-up floor of bench/wine_start_bench.sh,
# bare_win32_window.exe, still builds.
# Usage: configure_without_benchmark_test.sh <scratch folder> <generator> [compiler launcher]
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
WORK=${1:?usage: configure_without_benchmark_test.sh <scratch folder> <generator> [launcher]}
GENERATOR=${2:?generator}
LAUNCHER=${3:-}

rm -rf "$WORK"
options=(-G "$GENERATOR" -DCMAKE_TOOLCHAIN_FILE="$SOURCE/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
         -DDIRIDODUR_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
[[ -n "$LAUNCHER" ]] && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER")
echo "== configure with the benchmarks on and no Google Benchmark"
if ! cmake -S "$SOURCE" -B "$WORK" "${options[@]}" >"$WORK.log" 2>&1; then
    cat "$WORK.log"
    echo "FAIL: the cross build's configure stops without Google Benchmark"
    exit 1
fi
grep 'Google Benchmark' "$WORK.log" || true
echo "== bare_win32_window"
cmake --build "$WORK" --target bare_win32_window
if [[ "$(head -c 2 "$WORK/bare_win32_window.exe" 2>/dev/null)" != MZ ]]; then
    echo "FAIL: no bare_win32_window.exe was made"
    exit 1
fi
rm -f "$WORK.log"
echo "PASS: the cross build configures without Google Benchmark and builds bare_win32_window.exe"
