/*
 * Finds the Exif orientation in the bytes of a JPEG and turns a block of colours by it. The search
 * walks the marker segments to the first Exif one and hands its TIFF block to a small directory
 * parser; wherever the structure does not fit, the answer is 1, upright. Turning is a separate
 * step without shared state: it goes through the upright picture and fetches each pixel from its
 * stored place.
 */
#include "diridodur/pictures/jpeg_orientation.h"

#include <algorithm>

namespace diridodur {
namespace {

constexpr std::uint16_t ORIENTATION_TAG = 0x0112;
constexpr std::uint16_t SHORT_TYPE = 3;

// A view of the TIFF block with its byte order; it owns nothing. u16 and u32 do not check bounds,
// so a caller has to establish the range first, with has() or a size test.
struct Tiff {
    const std::uint8_t* p;
    std::size_t size;
    bool little;
    // Testing `at` first keeps size - at from wrapping, and no sum at + n is formed that could
    // overflow.
    bool has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
    std::uint32_t u16(std::size_t at) const {
        return little ? p[at] | p[at + 1] << 8 : p[at] << 8 | p[at + 1];
    }
    std::uint32_t u32(std::size_t at) const {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    }
};

// The orientation entry of the first directory of a TIFF block, 1 when there is none.
std::int32_t tiff_orientation(const std::uint8_t* p, std::size_t size) {
    // The header takes eight bytes: byte order, the number 42 and the directory offset.
    if (size < 8) return 1;
    Tiff t{p, size, p[0] == 'I' && p[1] == 'I'};
    if (!t.little && !(p[0] == 'M' && p[1] == 'M')) return 1;
    if (t.u16(2) != 42) return 1;
    // The offset counts from the start of the TIFF block, not of the file, and is unchecked input
    // until has() has passed it.
    const std::size_t dir = t.u32(4);
    if (!t.has(dir, 2)) return 1;
    const std::uint32_t entries = t.u16(dir);
    for (std::uint32_t e = 0; e < entries; ++e) {
        // Entries of 12 bytes follow the two-byte count, so entry 1 starts at dir + 14.
        const std::size_t at = dir + 2 + std::size_t{e} * 12;
        if (!t.has(at, 12)) return 1;
        if (t.u16(at) != ORIENTATION_TAG) continue;
        if (t.u16(at + 2) != SHORT_TYPE || t.u32(at + 4) != 1) return 1;
        // A 16-bit value stands in the first half of the four-byte field. Read with u32, a
        // big-endian 6 would come out as 6 << 16.
        const std::uint32_t v = t.u16(at + 8);
        return v >= 1 && v <= 8 ? static_cast<std::int32_t>(v) : 1;
    }
    return 1;
}

}  // namespace

std::int32_t jpeg_orientation(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return 1;
    std::size_t at = 2;
    // Marker segments up to the first frame or scan header: the Exif segment comes first.
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return 1;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9 || (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                                  marker != 0xCC))
            return 1;
        const std::size_t length = std::size_t{data[at + 2]} << 8 | data[at + 3];
        // The length includes its own two bytes, so less than 2 is impossible. The loop condition
        // guarantees at + 4 <= size, so the subtraction cannot wrap.
        if (length < 2 || length > size - at - 2) return 1;
        const std::uint8_t* body = data + at + 4;
        const std::size_t body_size = length - 2;
        static constexpr std::uint8_t EXIF[6] = {'E', 'x', 'i', 'f', 0, 0};
        // Other data, such as XMP, also uses the E1 marker, so the identifier decides; a segment
        // without it is stepped over.
        if (marker == 0xE1 && body_size >= 6 && std::equal(EXIF, EXIF + 6, body))
            return tiff_orientation(body + 6, body_size - 6);
        // The 2 is for the marker, which the length leaves out.
        at += 2 + length;
    }
    return 1;
}

// The two blocks must not overlap, since pixels are written while others are still to be read.
void orient_colours(const Color* src, std::int32_t w, std::int32_t h, std::size_t src_stride, std::int32_t orientation,
                    Color* dst, std::size_t dst_stride) {
    if (w < 1 || h < 1) return;
    const bool swap = orientation_swaps_sides(orientation);
    const std::int32_t ow = swap ? h : w, oh = swap ? w : h;
    for (std::int32_t y = 0; y < oh; ++y) {
        Color* out = dst + static_cast<std::size_t>(y) * dst_stride;
        for (std::int32_t x = 0; x < ow; ++x) {
            std::int32_t sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x; sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y; sy = x; break;
                // With a stored 16 x 8 picture the output is 8 x 16, and its pixel (0, 0) reads
                // (0, 7). Output x runs up the stored column, output y along the stored row.
                case 6: sx = y; sy = h - 1 - x; break;
                case 7: sx = w - 1 - y; sy = h - 1 - x; break;
                case 8: sx = w - 1 - y; sy = x; break;
                default: break;
            }
            out[x] = src[static_cast<std::size_t>(sy) * src_stride + static_cast<std::size_t>(sx)];
        }
    }
}

}  // namespace diridodur
