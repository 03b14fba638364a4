#!/usr/bin/env python3
"""Writes the BMP sample files of this folder and expected.txt, the canvas hashes the
sample table test checks them against.

Deterministic and standard library only: run it again and nothing changes.

The test loads each sample the same way: a clean store, the reset picture read
first (so that a file whose header cannot be read inherits 7 x 5), every staging
pixel preset to marker(x, y), the load position at (3, 5). expected.txt gives per
sample the size bmp_width and bmp_height then answer and a hash of the canvas area the picture
was registered for (columns 4 .. 3 + w, rows 6 .. 5 + h, cut to the canvas): what a
24-bit file that was read in full put there, and the marker otherwise.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
LOAD_X, LOAD_Y = 3, 5
CANVAS_W, CANVAS_H = 2048, 1224
STAGING_W, STAGING_H = 2048, 769
RESET = (7, 5)  # the reset picture's size
# The info header sizes the reader decodes: they all begin with the 40 bytes of the
# usual one. For any other the reader answers 0 x 0 and reads nothing.
DECODED_INFO_SIZES = (40, 52, 56, 64, 108, 124)


def marker(x, y):
    return (x << 12) | y


def fnv1a(words):
    h = 0xCBF29CE484222325
    for w in words:
        h ^= w
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def colour(r, g, b):
    return r | (g << 8) | (b << 16)


class Lcg:
    """A small fixed random source, so pixel values are varied but repeatable."""

    def __init__(self, seed):
        self.state = seed

    def byte(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 16) & 0xFF


def header(width, height, bits, compression=0, signature=b"BM", offbits=54, file_size=0, info_size=40):
    """The file header and an info header of info_size bytes (the usual 40, the rest
    zero as far as this reader is concerned)."""
    file_header = signature + struct.pack("<IHHI", file_size, 0, 0, offbits)
    info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression, 0, 2835, 2835, 0, 0)
    return file_header + info + bytes(max(0, info_size - 40))


def core_header(width, height, bits):
    """The old 12-byte info header: 16-bit width and height, planes, bit count."""
    return b"BM" + struct.pack("<IHHI", 0, 0, 0, 26) + struct.pack("<IHHHH", 12, width, height, 1, bits)


def rows24(pixels, width, height, pad_byte=0xEE, top_down=False):
    """pixels[y][x] (y = 0 top) as (r, g, b); rows written bottom row first, or top row
    first for a top-down file."""
    data = bytearray()
    pad = (4 - (width * 3) % 4) % 4
    for y in range(height) if top_down else range(height - 1, -1, -1):
        for x in range(width):
            r, g, b = pixels[y][x]
            data += bytes((b, g, r))
        data += bytes([pad_byte]) * pad
    return bytes(data)


def random_image(width, height, seed):
    rng = Lcg(seed)
    return [[(rng.byte(), rng.byte(), rng.byte()) for _ in range(width)] for _ in range(height)]


# Each sample: name, file bytes (None: no file), and the decoded image when the
# reader reads its pixels in full (None otherwise).
SAMPLES = []


def sample(name, data, image=None):
    SAMPLES.append((name, data, image, True))


def made_elsewhere(name):
    """A sample make_imagemagick_samples.sh wrote: read, not written, and expected to
    be refused (its pixels are not read)."""
    with open(os.path.join(HERE, name + ".bmp"), "rb") as f:
        SAMPLES.append((name, f.read(), None, False))


def good24(name, width, height, seed, top_down=False, cut=0, gap=b"", **kw):
    """A 24-bit file the reader reads in full; top_down stores -height in the header;
    cut leaves out that many bytes at the end (the last row's padding); gap stands
    between the headers and the pixel rows."""
    image = random_image(width, height, seed)
    rows = rows24(image, width, height, top_down=top_down)
    sample(name, header(width, -height if top_down else height, 24, **kw) + gap + rows[: len(rows) - cut], image)


def picture_height(h):
    """What the reader answers for the header's height: its absolute value, the lowest
    32-bit value (which has none) as the highest."""
    return min(abs(h), 0x7FFFFFFF)


def main():
    good24("reset", RESET[0], RESET[1], 99)
    for w in (1, 2, 3, 4):
        good24("pad_w%d" % w, w, 3, w)
    good24("random_37x23", 37, 23, 5)
    good24("offbits_1000", 5, 2, 6, offbits=1000)  # the rows do not fit from there: read from 54
    good24("offbits_26", 5, 2, 16, offbits=26)  # before the end of the headers: read from 54
    good24("info108", 5, 3, 14, info_size=108, offbits=122)  # the rows right after a 108-byte header
    good24("info124_gap", 6, 2, 15, info_size=124, offbits=150, gap=b"\xcc" * 12)
    sample("core_header", core_header(5, 3, 24) + rows24(random_image(5, 3, 17), 5, 3))
    made_elsewhere("imagemagick_os2_24")
    good24("no_signature", 5, 2, 7, signature=b"QZ")
    good24("negative_height", 4, 3, 8, top_down=True)
    good24("top_down_37x23", 37, 23, 10, top_down=True)
    sample("tall_top_down", header(1, -770, 24) + bytes(4 * 770))
    good24("no_final_pad", 6, 3, 11, cut=2)
    good24("no_final_pad_top_down", 5, 2, 12, top_down=True, cut=1)
    sample("bits32", header(3, 2, 32) + bytes(range(24)))
    sample("bits16", header(3, 2, 16) + bytes(16))
    made_elsewhere("imagemagick_alpha32")
    made_elsewhere("imagemagick_rgb565")
    palette2 = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    sample("bits1", header(8, 2, 1, offbits=62) + palette2 + bytes((0xA5, 0, 0, 0, 0x5A, 0, 0, 0)))
    sample("bits4", header(2, 2, 4, offbits=54 + 64) + bytes(64) + bytes(8))
    sample("bits8", header(2, 2, 8, offbits=54 + 1024) + bytes(1024) + bytes(8))
    sample("rle8", header(2, 2, 8, compression=1, offbits=54 + 1024) + bytes(1024) + bytes((2, 1, 0, 0, 2, 1, 0, 1)))
    sample("bitfields24", header(2, 2, 24, compression=3) + bytes(16))
    sample("wide_2049x1", header(2049, 1, 24) + bytes(6148))
    sample("tall_1x770", header(1, 770, 24) + bytes(4 * 770))
    sample("huge_8bit", header(4000, 3000, 8, offbits=54 + 1024) + bytes(1024) + bytes(64))
    sample("extreme_sizes", header(2147483647, -2147483648, 24) + bytes(16))
    sample("zero_size", header(0, 0, 24))
    sample("zero_width", header(0, 4, 24) + bytes(16))
    sample("negative_width", header(-2, 3, 24) + bytes(24))
    sample("truncated_header", header(4, 4, 24)[:30])
    sample("empty", b"")
    sample("truncated_rows", header(4, 4, 24) + rows24(random_image(4, 4, 9), 4, 4)[: 2 * 12])
    sample("short_last_row", header(6, 3, 24) + rows24(random_image(6, 3, 13), 6, 3)[:-3])
    sample("header_only", header(2, 2, 24))
    sample("missing", None)

    lines = []
    for name, data, image, ours in SAMPLES:
        path = os.path.join(HERE, name + ".bmp")
        if data is not None and ours:
            with open(path, "wb") as f:
                f.write(data)
        if data is None or len(data) < 54:
            w, h = RESET  # the header area keeps the reset picture's size
        elif struct.unpack_from("<I", data, 14)[0] not in DECODED_INFO_SIZES:
            w, h = 0, 0
        else:
            w, h = struct.unpack_from("<ii", data, 18)
            h = picture_height(h)
        words = []
        for y in range(1, h + 1):
            if LOAD_Y + y > CANVAS_H:
                break
            for x in range(1, w + 1):
                if LOAD_X + x > CANVAS_W:
                    break
                if image is not None:
                    r, g, b = image[y - 1][x - 1]
                    words.append(colour(r, g, b))
                elif x <= STAGING_W and y <= STAGING_H:
                    words.append(marker(x, y))
                else:
                    words.append(0)
        lines.append("%s %d %d %016x" % (name, w, h, fnv1a(words)))
    with open(os.path.join(HERE, "expected.txt"), "w") as f:
        f.write("# name width height canvas-hash, written by make_samples.py\n")
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
