#!/bin/sh
# Writes the samples of this folder that ImageMagick makes (Debian's imagemagick
# 6.9.11) besides the older imagemagick_61x37 pair (README.md), and the PNG file
# ImageMagick decodes the top-down one to, which the sample test compares the
# reader's pixels with. Run it from anywhere; with the same ImageMagick the pictures
# come out the same every time (the PNG's time stamps are left out).
set -eu
cd "$(dirname "$0")"

# A top-down 24-bit file: ImageMagick writes rows bottom first only, so its file has its
# rows turned round and its height negated; ImageMagick then decodes that file itself.
# 45 pixels a row need one byte of padding, which must not end up in the next row.
convert -size 45x29 xc: -sparse-color Bilinear '0,0 navy 44,0 orange 0,28 white 44,28 teal' \
        -seed 7 -attenuate 0.5 +noise Uniform -alpha off -type TrueColor BMP3:imagemagick_top_down_45x29.bmp
python3 - imagemagick_top_down_45x29.bmp <<'EOF'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
offset = struct.unpack_from("<I", data, 10)[0]
width, height = struct.unpack_from("<ii", data, 18)
assert height > 0 and struct.unpack_from("<H", data, 28)[0] == 24
row = (width * 3 + 3) // 4 * 4
rows = [data[offset + k * row : offset + (k + 1) * row] for k in range(height)]
data[offset : offset + height * row] = b"".join(reversed(rows))
struct.pack_into("<i", data, 22, -height)
open(path, "wb").write(data)
EOF
convert imagemagick_top_down_45x29.bmp -define png:color-type=2 -define png:exclude-chunks=date,time \
        imagemagick_top_down_45x29.png

# What ImageMagick writes by default for 24 bits: the 124-byte header, pixels at offset
# 138; and the PNG it decodes that file to.
convert -size 37x21 xc: -sparse-color Bilinear '0,0 maroon 36,0 gold 0,20 navy 36,20 white' \
        -seed 11 -attenuate 0.5 +noise Uniform -alpha off -type TrueColor imagemagick_v5_37x21.bmp
convert imagemagick_v5_37x21.bmp -define png:color-type=2 -define png:exclude-chunks=date,time \
        imagemagick_v5_37x21.png
# The old 12-byte header (OS/2 1.x), which the reader refuses.
convert -size 7x3 gradient:red-blue -type TrueColor BMP2:imagemagick_os2_24.bmp

# What current programs write for pictures with more than 24 bits: the 124-byte header
# with bit fields (compression 3), pixels at offset 138. 32 bits with an alpha channel,
# and 16 bits as red 5, green 6, blue 5.
convert -size 6x4 gradient:red-blue -alpha set -channel A -evaluate set 50% +channel BMP:imagemagick_alpha32.bmp
convert -size 6x4 gradient:red-blue -define bmp:subtype=RGB565 BMP:imagemagick_rgb565.bmp
