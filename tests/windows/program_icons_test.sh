#!/usr/bin/env bash
# The Windows programs carry the menu icons of the Linux packages: each program's
# resources hold one icon group (RT_GROUP_ICON) whose images are, byte for byte, the
# 48 x 48 and 128 x 128 pictures resources/icons/<icon>-<size>.png.
# Usage: program_icons_test.sh <windres> <objcopy> <icon folder> PROGRAM.exe=ICON...
set -uo pipefail
source "$(dirname "$0")/../window/lib.sh"  # pass and fail
usage="usage: program_icons_test.sh <windres> <objcopy> <icon folder> PROGRAM.exe=ICON..."
WINDRES=${1:?$usage}
OBJCOPY=${2:?$usage}
ICONS=${3:?$usage}
shift 3
WORK=$(mktemp -d /tmp/program_icons_test.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }

for pair in "$@"; do
    program=${pair%=*}
    icon=${pair#*=}
    name=$(basename "$program")
    if ! "$WINDRES" -i "$program" -O rc >"$WORK/$name.rc" 2>"$WORK/$name.err"; then
        fail "$name: windres reads no resources: $(cat "$WORK/$name.err")"
        continue
    fi
    groups=$(grep -c 'RT_GROUP_ICON' "$WORK/$name.rc")
    elements=$(grep -o 'Has [0-9]* elements' "$WORK/$name.rc" | head -n1)
    [[ $groups == 1 && $elements == "Has 2 elements" ]] && pass "$name: one icon group of two images" \
        || fail "$name: $groups icon groups (${elements:-no images}), expected one of two images"
    "$OBJCOPY" -O binary --only-section=.rsrc "$program" "$WORK/$name.rsrc" 2>/dev/null
    resources=$(hex "$WORK/$name.rsrc")
    for size in 48 128; do
        picture=$ICONS/$icon-$size.png
        [[ -n $resources && $resources == *"$(hex "$picture")"* ]] && pass "$name: holds $icon-$size.png" \
            || fail "$name: its resources do not hold $icon-$size.png"
    done
done
if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
