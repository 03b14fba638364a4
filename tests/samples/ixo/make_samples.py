#!/usr/bin/env python3
"""Writes the ixo sample files of this folder and expected.txt, the canvas hashes the
sample table test checks them against.

Deterministic and standard library only: run it again and nothing changes.

The test loads each sample the same way: a clean store, the picture area preset to
marker(x, y) (x, y counted from 1 at the load position), the size an earlier file
left at 7 x 5, background and current colour 0, the load position at (3, 5).
expected.txt gives per sample the size the picture was registered with and a hash of
its area (columns 4 .. 3 + w, rows 6 .. 5 + h): the pixels this script meant each file
to set, computed here from the picture it encoded, not by reading the file back.
"""

import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
PREVIOUS = (7, 5)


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


class Picture:
    """The area a sample is expected to leave: markers, then what the file sets."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = {(x, y): marker(x, y) for x in range(1, w + 1) for y in range(1, h + 1)}

    def fill(self, w, h, c):
        for x in range(1, w + 1):
            for y in range(1, h + 1):
                if (x, y) in self.px:
                    self.px[(x, y)] = c

    def set(self, x, y, c):
        if (x, y) in self.px:
            self.px[(x, y)] = c

    def hash(self):
        return fnv1a(self.px[(x, y)] for y in range(1, self.h + 1) for x in range(1, self.w + 1))


def usable(code):
    """Codes an i value may be made of here: none that ends a command or a value,
    no NUL, line break or ^Z."""
    return 1 <= code <= 255 and code not in (0, 10, 13, 26, ord(','), ord('c'), ord('i'), ord('p'), ord('}'))


def code_sum(v, rng):
    out = bytearray()
    while v > 0:
        b = min(v, rng.randint(1, 255))
        while not usable(b):
            b -= 1
        out.append(b)
        v -= b
    return bytes(out)


def rgb_text(c):
    return '%d,%d,%d' % (c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)


samples = []  # (name, bytes or None for no file, width, height, Picture)


def add(name, data, pic):
    samples.append((name, data, pic.w, pic.h, pic))


def example_files():
    white, red = colour(255, 255, 255), colour(255, 0, 0)
    pic = Picture(2, 2)
    pic.fill(2, 2, white)
    pic.set(1, 1, red)
    pic.set(2, 2, red)
    add('example_ixo', b'{*kind=ixo*[BK(255,255,255)][LENGTH(2)][WIDTH(2)][C(255,0,0)][P(1,1)][P(2,2)]}', pic)
    add('example_ixo1', b'{*kind=ixo1*[BK(255,255,255)][LENGTH(2)][WIDTH(2)]&c255,0,0p1,1p2,2}', pic)
    add('example_ixo2', b'{*kind=ixo2*[BK(255,255,255)][LENGTH(2)][WIDTH(2)]&c255,0,0i\x01,\x01i\x02,\x02}', pic)


def random_picture(rng, w, h, colours):
    palette = [colour(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(colours)]
    return {(x, y): rng.choice(palette) for x in range(1, w + 1) for y in range(1, h + 1)}


def photo_ixo1(rng):
    """Every pixel set, grouped by colour, with blanks, signs and CR LF line breaks
    inside and between the commands."""
    w, h = 37, 23
    want = random_picture(rng, w, h, 12)
    bk = colour(10, 20, 30)
    text = '{*kind=ixo1*\r\n[BK(%s)] [LENGTH(%d)]\r\n[WIDTH(%d)]\r\n&' % (rgb_text(bk), w, h)
    by_colour = {}
    for (x, y), c in sorted(want.items()):
        by_colour.setdefault(c, []).append((x, y))
    for c, pixels in by_colour.items():
        r, g, b = c & 0xFF, (c >> 8) & 0xFF, c >> 16
        text += 'c %d ,+%d,\r\n%d ' % (r, g, b)
        for x, y in pixels:
            text += rng.choice(['p%d,%d', 'p %d , %d', 'p+%d,-%d\r\n', 'p%d,%d ']) % (x, y)
    text += '}'
    pic = Picture(w, h)
    for (x, y), c in want.items():
        pic.set(x, y, c)
    add('photo_ixo1_37x23', text.encode(), pic)


def wide_ixo2(rng):
    """i commands with sums beyond 255, mixed with p commands; the background shows
    where no pixel is set."""
    w, h = 300, 4
    want = random_picture(rng, w, h, 5)
    bk = colour(200, 100, 50)
    data = b'{*kind=ixo2*[BK(%s)][LENGTH(%d)][WIDTH(%d)]&' % (rgb_text(bk).encode(), w, h)
    pic = Picture(w, h)
    pic.fill(w, h, bk)
    current = None
    for (x, y), c in sorted(want.items()):
        if rng.random() < 0.2:
            continue  # left in the background colour
        if c != current:
            data += b'c' + rgb_text(c).encode()
            current = c
        if rng.random() < 0.5:
            data += b'i' + code_sum(x, rng) + b',' + code_sum(y, rng)
        else:
            data += b'p%d,%d' % (x, y)
        pic.set(x, y, c)
    data += b'}'
    add('wide_ixo2_300x4', data, pic)


def statements_ixo(rng):
    """Statements in mixed case, text between them, one without "[", and an unknown
    word; "}" ends the body before the last pixel."""
    w, h = 12, 9
    bk = colour(1, 2, 3)
    pic = Picture(w, h)
    pic.fill(w, h, bk)
    text = 'preamble {*kind=ixo*\n[Bk(1,2,3)] [length(12)]WIDTH(9)]'
    current = None
    for _ in range(40):
        x, y = rng.randint(1, w), rng.randint(1, h)
        c = colour(rng.randrange(256), rng.randrange(256), rng.randrange(256))
        if c != current:
            text += '[c(%s)]' % rgb_text(c)
            current = c
        text += rng.choice(['[P(%d,%d)]', ' [p(%d,%d)]\n', '[SHOW(9)][P(%d,%d)]']) % (x, y)
        pic.set(x, y, c)
    text += '[P(1,1)}[C(0,0,0)][P(2,2)]'
    add('statements_ixo_12x9', text.encode(), pic)


def length_after_width():
    """The fill uses the width in force at WIDTH; the entry the later one."""
    pic = Picture(6, 3)
    pic.fill(2, 3, colour(9, 9, 9))
    add('length_after_width', b'{*kind=ixo1*[BK(9,9,9)][LENGTH(2)][WIDTH(3)][LENGTH(6)]&}', pic)


def damaged():
    green = colour(0, 255, 0)
    pic = Picture(5, 4)
    pic.fill(5, 4, colour(7, 7, 7))
    pic.set(1, 1, green)
    pic.set(5, 4, green)
    pic.set(3, 2, green)  # the command the file ends in
    add('cut_in_command', b'{*kind=ixo1*[BK(7,7,7)][LENGTH(5)][WIDTH(4)]&c0,255,0p1,1p5,4p3,2', pic)

    pic = Picture(5, 4)
    pic.fill(5, 4, colour(7, 7, 7))
    pic.set(2, 2, colour(1, 1, 1))
    pic.set(4, 3, colour(1, 1, 1))
    add('cut_in_statement', b'{*kind=ixo*[BK(7,7,7)][LENGTH(5)][WIDTH(4)][C(1,1,1)][P(2,2)][P(4,3', pic)

    pic = Picture(5, 4)
    pic.fill(5, 4, colour(0, 0, 9))
    pic.set(1, 1, colour(0, 0, 1))  # the colour before the refused command
    add('too_many_values',
        b'{*kind=ixo1*[BK(0,0,9)][LENGTH(5)][WIDTH(4)]&c0,0,1p1,1c1,2,3,4,5,6,7,8,9,10,11,12,13,14,15p2,2}', pic)

    previous = Picture(*PREVIOUS)
    add('braces_only', b'{}', previous)
    add('cut_in_identifier', b'{*kind=ixo', previous)
    add('capital_identifier', b'{*kind=IXO1*[LENGTH(2)][WIDTH(2)]&c1,1,1p1,1}', previous)
    add('long_identifier', b'{*kind=' + b'x' * 41 + b'*[LENGTH(2)][WIDTH(2)]}', previous)
    add('no_header', b'[LENGTH(2)][WIDTH(2)] no star, no brace', previous)
    add('empty', b'', previous)
    rng = random.Random(12)
    junk = bytes(b for b in (rng.randrange(256) for _ in range(500)) if b not in b'*}')
    add('binary_junk', junk, previous)
    add('missing', None, previous)


def main():
    rng = random.Random(2024)
    example_files()
    photo_ixo1(rng)
    wide_ixo2(rng)
    statements_ixo(rng)
    length_after_width()
    damaged()
    lines = ['# name width height canvas-hash, written by make_samples.py']
    for name, data, w, h, pic in samples:
        if data is not None:
            with open(os.path.join(HERE, name + '.ixo'), 'wb') as f:
                f.write(data)
        lines.append('%s %d %d %016x' % (name, w, h, pic.hash()))
    with open(os.path.join(HERE, 'expected.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
