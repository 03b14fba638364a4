#!/usr/bin/env bash
# Builds every reader's libFuzzer target (the fuzz preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS (default 60), one
# after another. New inputs collect in build-fuzz/corpus/<target>; an input that
# crashes a target is kept as build-fuzz/crashes/<target>-crash-* and fails the run.
#   scripts/fuzz.sh [SECONDS] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
root=$PWD

# target|extra libFuzzer options|seed folders
all_targets=(
  "bmp_reader_fuzz||tests/samples/bmp"
  "ixo_reader_fuzz|-dict=$root/fuzz/ixo.dict|fuzz/ixo_seeds tests/samples/ixo"
  "jpeg_reader_fuzz||tests/samples/jpeg"
  "cursor_file_fuzz||fuzz/cursor_seeds resources/Resources/Pointers"
  "png_file_fuzz||fuzz/png_seeds tests/samples/bmp"
)
chosen=("$@")

scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null

names=()
for t in "${all_targets[@]}"; do names+=("${t%%|*}"); done
cmake --build --preset fuzz --target "${names[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan_suppressions.txt
mkdir -p build-fuzz/crashes
failed=()
for t in "${all_targets[@]}"; do
  IFS='|' read -r name options seeds <<<"$t"
  if ((${#chosen[@]})) && [[ " ${chosen[*]} " != *" $name "* ]]; then continue; fi
  corpus=$root/build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seed_dirs=()
  for s in $seeds; do seed_dirs+=("$root/$s"); done
  echo "fuzz: $name for ${seconds}s"
  # Absolute paths: the targets change their working directory.
  # shellcheck disable=SC2086
  if ! build-fuzz/fuzz/$name -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 $options \
      -artifact_prefix="$root/build-fuzz/crashes/$name-" "$corpus" "${seed_dirs[@]}" \
      >"build-fuzz/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 40 "build-fuzz/$name.log" >&2
  fi
  grep -E "^Done [0-9]+ runs|#[0-9]+.*DONE" "build-fuzz/$name.log" | tail -n 1 || true
done
if ((${#failed[@]})); then
  echo "fuzz: FAILED: ${failed[*]} (inputs in build-fuzz/crashes)" >&2
  exit 1
fi
echo "fuzz: all clean"
