#!/usr/bin/env bash
# The long soak under AddressSanitizer and UndefinedBehaviorSanitizer: builds
# diridodur_soak in build-asan (the asan preset) and runs CALLS (default 1,000,000)
# random public calls and CALLS / 10 hueprobe actions, with SEED (default: a random
# one, printed).
#   scripts/soak.sh [CALLS [SEED [api|hueprobe|both]]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake --preset asan >/dev/null
cmake --build --preset asan --target diridodur_soak
# A small quarantine of freed memory, so that the resident memory reported is the
# program's own and not mostly ASan's 256 MB default quarantine filling up.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
calls=${1:-1000000}
shift || true
seed=${1:-}
shift || true
if [[ -n $seed ]]; then
  exec build-asan/diridodur_soak "$calls" "$seed" "$@"
fi
exec build-asan/diridodur_soak "$calls"
