#!/usr/bin/env bash
# Writes a Windows icon file (.ico) that holds the PNG pictures given, one image each,
# as Windows (since Vista), windres and NSIS take them: the menu icons the Linux
# packages install become the Windows programs' and the installer's, made at build time
# from the same files. Only bash and od: nothing beyond what the build already needs.
#   make_icon.sh OUTPUT.ico PICTURE.png...
set -euo pipefail
out=${1:?usage: make_icon.sh OUTPUT.ico PICTURE.png...}
shift
(($# >= 1)) || { echo "make_icon.sh: no pictures given" >&2; exit 2; }

# Little-endian 16- and 32-bit numbers as printf escapes.
u16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
u32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }

header="\\x00\\x00$(u16 1)$(u16 $#)"  # reserved, type 1 (icon), image count
offset=$((6 + 16 * $#))
entries=""
for png in "$@"; do
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    [[ $signature == 89504e470d0a1a0a ]] || { echo "make_icon.sh: $png is no PNG file" >&2; exit 1; }
    # The width and height of the IHDR chunk, big-endian at bytes 16 and 20.
    read -r w h < <(od --endian=big -An -tu4 -j16 -N8 "$png")
    ((w >= 1 && w <= 256 && h >= 1 && h <= 256)) || { echo "make_icon.sh: $png is ${w}x$h, not at most 256x256" >&2; exit 1; }
    size=$(stat -c %s "$png")
    # Width and height (0 stands for 256), no palette, reserved, 1 plane, 32 bits per
    # pixel, the image's length and where it starts.
    entries+="$(printf '\\x%02x\\x%02x' $((w & 255)) $((h & 255)))\\x00\\x00$(u16 1)$(u16 32)$(u32 "$size")$(u32 "$offset")"
    offset=$((offset + size))
done
{
    printf "$header$entries"
    cat "$@"
} >"$out.part"
mv "$out.part" "$out"
