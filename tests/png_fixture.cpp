/*
 * Assembles a PNG in memory: signature, header, optional filler, image data and end chunk.
 * make_png has add_rows turn the colour function into raw rows, once for a plain picture or once
 * per pass for an interlaced one. stored_zlib then wraps those bytes uncompressed, and chunk
 * frames each part with its length and CRC.
 */
#include "tests/png_fixture.h"

#include <algorithm>
#include <array>
#include <string>

namespace test_support {
namespace {

void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The length above counts the data alone, while the CRC also covers the four type letters.
    put32(out, png_crc32(body.data(), body.size()));
}

// The raw rows (a filter byte 0 each) of the pixels at (x0 + i dx, y0 + j dy).
void add_rows(const PngFixture& f, std::int32_t x0, std::int32_t y0, std::int32_t dx, std::int32_t dy, Bytes& raw) {
    // With width 1, the pass starting at x = 4 has no pixels; the loop below would still write a
    // filter byte per row.
    if (x0 >= f.width || y0 >= f.height) return;  // an empty pass has no rows
    for (std::int32_t y = y0; y < f.height; y += dy) {
        raw.push_back(0);
        for (std::int32_t x = x0; x < f.width; x += dx) {
            const std::uint32_t c = f.colour(x, y);
            raw.push_back(static_cast<std::uint8_t>(c));
            if (f.rgb) {
                raw.push_back(static_cast<std::uint8_t>(c >> 8));
                raw.push_back(static_cast<std::uint8_t>(c >> 16));
            }
        }
    }
}

// A zlib stream of stored blocks.
Bytes stored_zlib(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so empty input still gets a final block, of length 0. 70000 bytes become
    // blocks of 65535 and 4465, and just the second carries the final flag 1.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // A stored block repeats its length as a complement, low byte first like the length
        // itself.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first: a single 0 byte gives a = 1, b =
    // 1, so 0x00010001.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, b << 16 | a);
    return z;
}

}  // namespace

std::uint32_t png_crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction yields all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

Bytes make_png(const PngFixture& f) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put32(ihdr, static_cast<std::uint32_t>(f.width));
    put32(ihdr, static_cast<std::uint32_t>(f.height));
    ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(f.rgb ? 2 : 0), 0, 0, static_cast<std::uint8_t>(f.interlaced)});
    chunk(out, "IHDR", ihdr);
    // The lower-case first letter marks the chunk as ancillary, which lets a decoder skip it.
    if (f.padding > 0) chunk(out, "prVt", Bytes(f.padding, 0));
    Bytes raw;
    if (f.rows && f.interlaced) {
        // Each entry is start x, start y, step x, step y, in the order the passes must appear in
        // the data.
        constexpr std::array<std::array<std::int32_t, 4>, 7> passes = {
            {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
        for (const auto& p : passes) add_rows(f, p[0], p[1], p[2], p[3], raw);
    } else if (f.rows) {
        add_rows(f, 0, 0, 1, 1, raw);
    }
    chunk(out, "IDAT", stored_zlib(raw));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace test_support
