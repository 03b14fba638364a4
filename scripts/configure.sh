#!/usr/bin/env bash
# Configures the build folder given first with the cmake options that follow. A new
# folder gets Ninja (when installed); an existing one keeps the generator it was made
# with, since cmake refuses to switch generators in place.
set -euo pipefail
dir=${1:?usage: scripts/configure.sh <build folder> [cmake options...]}
shift
generator=()
if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi
cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
