#!/usr/bin/env python3
"""Writes the JPEG sample files and expected.txt with libjpeg-turbo's own tools.

Run from anywhere: python3 tests/samples/jpeg/make_samples.py
Needs cjpeg, djpeg, jpegtran, wrjpgcom (libjpeg-turbo-progs) and a C compiler with
libjpeg-turbo's headers (for make_cmyk.c: the tools cannot write CMYK files).

Each row of expected.txt: the file name, the width and height the size probe must
find, then either "hash" and the FNV-1a hash of what djpeg decodes (32-bit colours
red | green << 8 | blue << 16, rows top first), or "message" and the text of the
message box the load must give.
"""

import os
import random
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TMP = tempfile.mkdtemp(prefix="jpeg_samples_")


def run(args, stdin=None):
    return subprocess.run(args, input=stdin, stdout=subprocess.PIPE, check=True).stdout


def djpeg(path):
    """djpeg's PNM output; exit status 2 only says it warned (the image is complete)."""
    done = subprocess.run(["djpeg", "-pnm", path], stdout=subprocess.PIPE)
    if done.returncode not in (0, 2):
        raise subprocess.CalledProcessError(done.returncode, done.args)
    return done.stdout


def picture(w, h, seed=0):
    """A smooth picture with a few hard edges, as PPM bytes."""
    rows = []
    for y in range(h):
        row = bytearray(3 * w)
        for x in range(w):
            r = (x * 255) // max(1, w - 1)
            g = (y * 255) // max(1, h - 1)
            b = abs(((x + 2 * y + seed * 37) * 3) % 510 - 255)
            if (x - w // 3) ** 2 + (y - h // 2) ** 2 < (min(w, h) // 4) ** 2:
                r, g, b = 250 - r // 2, 40, 200 - g // 2
            if x > w - w // 5 and y < h // 3:
                r, g, b = 20, 30 + seed, 40
            row[3 * x:3 * x + 3] = bytes((r, g, b))
        rows.append(bytes(row))
    return b"P6 %d %d 255\n" % (w, h) + b"".join(rows)


def cjpeg(ppm, *options):
    return run(["cjpeg", "-quality", "75", *options], ppm)


def fnv(pixels):
    h = 0xCBF29CE484222325
    for v in pixels:
        h = ((h ^ v) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def decoded_hash(jpeg):
    """The hash of what libjpeg-turbo's djpeg decodes (grey is widened to RGB)."""
    path = os.path.join(TMP, "in.jpg")
    with open(path, "wb") as f:
        f.write(jpeg)
    pnm = djpeg(path)
    # The header is four fields and one whitespace byte; pixel bytes may look like
    # whitespace themselves, so the fields are taken one at a time.
    fields, at = [], 0
    while len(fields) < 4:
        while pnm[at:at + 1].isspace():
            at += 1
        end = at
        while not pnm[end:end + 1].isspace():
            end += 1
        fields.append(pnm[at:end])
        at = end
    kind, w, h, maxval = fields
    data = pnm[at + 1:]
    assert maxval == b"255"
    w, h = int(w), int(h)
    if kind == b"P5":
        values = [v | (v << 8) | (v << 16) for v in data[: w * h]]
    else:
        assert kind == b"P6"
        values = [r | (g << 8) | (b << 16) for r, g, b in zip(data[0:3 * w * h:3], data[1:3 * w * h:3], data[2:3 * w * h:3])]
    return fnv(values)


def sof_offset(jpeg, code=0xC0):
    return jpeg.index(bytes((0xFF, code)))


def pair_scan(jpeg):
    """The size a scan of byte pairs from offset 10 for FF C0 finds (None: none)."""
    for i in range(10, len(jpeg) - 1, 2):
        if jpeg[i] == 0xFF and jpeg[i + 1] == 0xC0:
            h, w = struct.unpack(">HH", jpeg[i + 5:i + 9])
            return w, h
    return None


def patched(jpeg, at, new):
    return jpeg[:at] + new + jpeg[at + len(new):]


def exif_with_thumbnail(main, thumb):
    """main with an Exif segment ahead of everything, holding thumb as its thumbnail."""
    for pad in range(2):
        tiff = b"MM\x00\x2a" + struct.pack(">I", 8)
        tiff += struct.pack(">HI", 0, 14)  # IFD0: no entries, IFD1 next
        thumb_at = 14 + 2 + 2 * 12 + 4 + pad
        tiff += struct.pack(">H", 2)
        tiff += struct.pack(">HHII", 0x0201, 4, 1, thumb_at)
        tiff += struct.pack(">HHII", 0x0202, 4, 1, len(thumb))
        tiff += struct.pack(">I", 0) + b"\x00" * pad + thumb
        payload = b"Exif\x00\x00" + tiff
        out = main[:2] + b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload + main[2:]
        if sof_offset(out) % 2 == 0:  # the thumbnail's frame header where a pair scan finds it
            return out
    raise AssertionError("no padding puts the thumbnail's frame at an even offset")


def with_comment(jpeg, length):
    path = os.path.join(TMP, "c.jpg")
    with open(path, "wb") as f:
        f.write(jpeg)
    return run(["wrjpgcom", "-comment", "c" * length, path])


def cmyk(ppm, kind):
    tool = os.path.join(TMP, "make_cmyk")
    if not os.path.exists(tool):
        subprocess.run(["cc", "-O2", "-o", tool, os.path.join(HERE, "make_cmyk.c"), "-ljpeg"], check=True)
    src, dst = os.path.join(TMP, "c.ppm"), os.path.join(TMP, "c.jpg")
    with open(src, "wb") as f:
        f.write(ppm)
    subprocess.run([tool, kind, src, dst], check=True)
    with open(dst, "rb") as f:
        return f.read()


def main():
    small = picture(96, 64)
    odd = picture(61, 37, seed=1)
    baseline = cjpeg(picture(640, 480))
    small_baseline = cjpeg(small)
    assert sof_offset(baseline) % 2 == 0 and pair_scan(baseline) == (640, 480)
    tiny = cjpeg(picture(24, 16, seed=2))
    sof = sof_offset(tiny)

    odd_offset = with_comment(cjpeg(small), 1)
    assert sof_offset(odd_offset) % 2 == 1 and pair_scan(odd_offset) is None

    progressive = cjpeg(small, "-progressive")
    assert pair_scan(progressive) is None

    exif = exif_with_thumbnail(cjpeg(picture(200, 150, seed=3)), cjpeg(picture(80, 60, seed=4)))
    assert pair_scan(exif) == (80, 60)

    rng = random.Random(13)
    garbage = bytes(rng.randrange(256) for _ in range(300))
    assert garbage[:2] != b"\xff\xd8"

    dqt = small_baseline.index(b"\xff\xdb")
    dht = small_baseline.index(b"\xff\xc4")
    assert dqt < sof_offset(small_baseline) < dht
    frame_len_at = sof + 2

    # Complete files with faults the decoder warns about but that leave every row
    # decoded: padding before the end marker, bytes between two segments, a JFIF
    # version it does not know; and a segment of an application nobody knows.
    padded = small_baseline[:-2] + bytes(16) + b"\xff\xd9"
    between = small_baseline[:dht] + b"junk" + small_baseline[dht:]
    assert small_baseline[6:11] == b"JFIF\x00"
    unknown_app = b"APPLICATION 11 " + bytes(range(40))
    app11 = b"\xff\xeb" + struct.pack(">H", len(unknown_app) + 2) + unknown_app
    app11 = small_baseline[:2] + app11 + small_baseline[2:]
    scan = small_baseline.index(b"\xff\xda")
    middle = (scan + len(small_baseline)) // 2

    loaded = [  # name, file bytes
        ("baseline_640x480.jpg", baseline),
        ("progressive.jpg", progressive),
        ("grey.jpg", cjpeg(small, "-grayscale")),
        ("cmyk.jpg", cmyk(small, "cmyk")),
        ("ycck.jpg", cmyk(small, "ycck")),
        ("restart_markers.jpg", cjpeg(small, "-restart", "1B")),  # a restart marker after every MCU
        ("odd_offset_frame.jpg", odd_offset),
        ("exif_thumbnail.jpg", exif),
        ("sampling_444.jpg", cjpeg(odd, "-sample", "1x1")),
        ("sampling_422.jpg", cjpeg(odd, "-sample", "2x1")),
        ("sampling_420.jpg", cjpeg(odd, "-sample", "2x2")),
        ("arithmetic.jpg", run(["jpegtran", "-arithmetic"], small_baseline)),
        ("extended_sof1.jpg", patched(tiny, sof, b"\xff\xc1")),
        ("one_by_one.jpg", cjpeg(picture(1, 1))),
        ("big_2048x769.jpg", cjpeg(picture(2048, 769, seed=5), "-quality", "30")),
        ("padding_before_end.jpg", padded),
        ("bytes_between_segments.jpg", between),
        ("jfif_version_2.jpg", patched(small_baseline, 11, b"\x02")),
        ("unknown_app_segment.jpg", app11),
    ]
    refused = [  # name, file bytes (None: no file), probe answer, message
        ("truncated.jpg", small_baseline[: len(small_baseline) * 2 // 3], (96, 64),
         "Cannot load damaged jpeg file truncated.jpg (it ends early)"),
        ("truncated_header.jpg", small_baseline[: dqt + 10], (0, 0),  # before the frame header
         "Cannot load damaged jpeg file truncated_header.jpg (it ends early)"),
        ("truncated_tables.jpg", small_baseline[: dht + 10], (96, 64),  # after it, inside a Huffman table
         "Cannot load damaged jpeg file truncated_tables.jpg"),
        ("damaged.jpg", patched(small_baseline, dht + 5, b"\xff" * 16), (96, 64),
         "Cannot load damaged jpeg file damaged.jpg"),
        # A harmless warning first, then the file ends before its last rows.
        ("bytes_between_then_cut.jpg", between[: len(between) * 2 // 3], (96, 64),
         "Cannot load damaged jpeg file bytes_between_then_cut.jpg (it ends early)"),
        # A marker in the middle of the image data, then padding before the end marker.
        ("marker_in_data.jpg", padded[:middle] + b"\xff\xd5" + padded[middle:], (96, 64),
         "Cannot load damaged jpeg file marker_in_data.jpg"),
        ("no_frame.jpg", small_baseline[:sof_offset(small_baseline)] + b"\xff\xd9", (0, 0),
         "Cannot load jpeg file no_frame.jpg (it has no frame header)"),
        ("lossless_sof3.jpg", patched(tiny, sof, b"\xff\xc3"), (0, 0),
         "Cannot load jpeg file lossless_sof3.jpg (its kind of JPEG is not supported)"),
        ("zero_width.jpg", patched(tiny, frame_len_at + 5, b"\x00\x00"), (0, 16),
         "Cannot load jpeg file zero_width.jpg (its size is 0x16)"),
        ("very_large.jpg", patched(tiny, frame_len_at + 3, struct.pack(">HH", 20000, 20000)), (20000, 20000),
         "Cannot load jpeg file very_large.jpg (it is very large: 20000x20000)"),
        # 108 MB of colours alone, but a progressive decode also keeps every coefficient
        ("very_large_progressive.jpg",
         patched(progressive, sof_offset(progressive, 0xC2) + 5, struct.pack(">HH", 4500, 6000)), (6000, 4500),
         "Cannot load jpeg file very_large_progressive.jpg (it is very large: 6000x4500)"),
        ("reversed_identifier.jpg", patched(tiny, 6, b"FIFJ"), (24 * 256, 16 * 256),
         "Cannot load damaged jpeg file reversed_identifier.jpg"),
        ("garbage.jpg", garbage, (0, 0), "Cannot load jpeg file garbage.jpg (it is not a JPEG file)"),
        ("empty.jpg", b"", (0, 0), "Cannot load jpeg file empty.jpg (it is not a JPEG file)"),
        ("missing.jpg", None, (0, 0), "Could not open jpeg file missing.jpg"),
    ]

    lines = ["# name width height (hash <djpeg's pixels> | message <text>), written by make_samples.py"]
    for name, data in loaded:
        w, h = frame_size(data)
        lines.append("%s %d %d hash %016x" % (name, w, h, decoded_hash(data)))
        write(name, data)
    for name, data, (w, h), message in refused:
        lines.append("%s %d %d message %s" % (name, w, h, message))
        if data is not None:
            write(name, data)
    with open(os.path.join(HERE, "expected.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def frame_size(data):
    """The frame size as the decoder reads it (djpeg's output size)."""
    path = os.path.join(TMP, "in.jpg")
    with open(path, "wb") as f:
        f.write(data)
    w, h = djpeg(path).split(maxsplit=3)[1:3]
    return int(w), int(h)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    sys.exit(main())
