#!/usr/bin/env python3
"""Writes the small seed files of the PNG and pointer-file targets: one PNG of each
colour type and depth family (one interlaced), and a pointer file holding a PNG image."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, depth, colour_type, rows, palette=None, interlace=0):
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace))
    if palette:
        out += chunk(b"PLTE", palette)
    raw = b"".join(b"\x00" + r for r in rows)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def main():
    seeds = os.path.join(HERE, "png_seeds")
    os.makedirs(seeds, exist_ok=True)
    pngs = {
        "gray8_3x2.png": png(3, 2, 8, 0, [b"\x00\x80\xff", b"\xff\x80\x00"]),
        "gray1_9x1.png": png(9, 1, 1, 0, [b"\xa5\x80"]),
        "rgb8_2x2.png": png(2, 2, 8, 2, [b"\xff\x00\x00\x00\xff\x00", b"\x00\x00\xff\xff\xff\xff"]),
        "rgba16_1x1.png": png(1, 1, 16, 6, [b"\x12\x34\x56\x78\x9a\xbc\xde\xf0"]),
        "palette4_3x1.png": png(3, 1, 4, 3, [b"\x01\x20"], palette=b"\x00\x00\x00\xff\x00\x00\x00\xff\x00"),
        "graya8_2x1.png": png(2, 1, 8, 4, [b"\x10\x20\x30\x40"]),
        "interlaced_rgb_1x1.png": png(1, 1, 8, 2, [b"\x01\x02\x03"], interlace=1),
    }
    for name, data in pngs.items():
        with open(os.path.join(seeds, name), "wb") as f:
            f.write(data)

    cursors = os.path.join(HERE, "cursor_seeds")
    os.makedirs(cursors, exist_ok=True)
    image = png(2, 2, 8, 6, [b"\xff\x00\x00\xff\x00\xff\x00\x80", b"\x00\x00\xff\x00\xff\xff\xff\xff"])
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 2, 2, 0, 0, 1, 1, len(image), 6 + 16)
    with open(os.path.join(cursors, "png_2x2.cur"), "wb") as f:
        f.write(header + entry + image)


if __name__ == "__main__":
    main()
