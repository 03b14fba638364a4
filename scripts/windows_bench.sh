#!/usr/bin/env bash
# Builds the benchmarks for 64-bit Windows (the windows-bench preset, in build-win-bench
# or the folder given) and runs them under Wine. Google Benchmark is built first with
# the cross compiler from its Debian source package (Debian ships it built for Linux
# only), fetched once from the same Debian archive the machine installs from. Extra arguments go to the benchmark
# program (e.g. --benchmark_filter=DrawText). Compare with the Linux figures of
#   build-bench/diridodur_bench --benchmark_filter='DrawText20|FillRectangleSurface|LoadJpegPicture2048'
#   scripts/windows_bench.sh [BUILD_FOLDER] [BENCHMARK_ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
dir=${1:-build-win-bench}
shift || true
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

# ---- Google Benchmark for mingw, from Debian's source package ----------------------------
prefix=$dir/benchmark-mingw
if [[ ! -f $prefix/lib/cmake/benchmark/benchmarkConfig.cmake ]]; then
  src=$dir/benchmark-source
  mkdir -p "$src/lists/partial"
  # The machine's own Debian archive, asked for sources, in a list of this build's only.
  sources=/etc/apt/sources.list.d/debian.sources
  if [[ -f $sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' "$sources" >"$src/sources.sources"
    apt_list=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$src")
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$src/sources.list"
    apt_list=(-o Dir::Etc::SourceList="$src/sources.list" -o Dir::Etc::SourceParts=/dev/null)
  fi
  apt_state=(-o Dir::State::Lists="$src/lists" -o Debug::NoLocking=1)
  apt-get -qq "${apt_list[@]}" "${apt_state[@]}" update
  (cd "$src" && apt-get -qq "${apt_list[@]}" "${apt_state[@]}" source --download-only benchmark)
  tar -xzf "$src"/benchmark_*.orig.tar.gz -C "$src"
  cmake -S "$(ls -d "$src"/benchmark-*/ | head -n1)" -B "$src/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
  nice cmake --build "$src/build"
  cmake --install "$src/build" >/dev/null
fi

# ---- the benchmarks -----------------------------------------------------------------------
# The windows-bench preset, with the Google Benchmark just built for it.
cmake --preset windows-bench -B "$dir" -Dbenchmark_DIR="$prefix/lib/cmake/benchmark" >/dev/null
nice cmake --build "$dir" --target diridodur_bench
export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all
scripts/wine_run.sh "$dir/diridodur_bench.exe" "$@"
