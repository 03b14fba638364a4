/*
 * Builds a 24-bit BMP in memory: header fields are patched into a zeroed block, then the pixel
 * rows are appended in file order.
 */
#include "tests/bmp_fixture.h"

namespace test_support {
namespace {

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

Bytes make_bmp24(std::int32_t w, std::int32_t h, const std::function<std::uint32_t(std::int32_t, std::int32_t)>& colour,
                 bool top_down) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(w));
    put32(b, 22, static_cast<std::uint32_t>(top_down ? -h : h));
    b[26] = 1;   // planes
    b[28] = 24;  // bits per pixel
    // Rows fill up to a multiple of 4 bytes: w = 3 gives 9 bytes and 3 of padding.
    const std::int32_t pad = (w * 3) % 4 == 0 ? 0 : 4 - (w * 3) % 4;
    for (std::int32_t k = 0; k < h; ++k) {
        // With h = 3, y runs 3, 2, 1 bottom-up or 1, 2, 3 top-down.
        const std::int32_t y = top_down ? k + 1 : h - k;
        for (std::int32_t x = 1; x <= w; ++x) {
            const std::uint32_t c = colour(x, y);
            // The file wants blue first, so the highest colour byte leads.
            b.push_back(static_cast<std::uint8_t>(c >> 16));
            b.push_back(static_cast<std::uint8_t>(c >> 8));
            b.push_back(static_cast<std::uint8_t>(c));
        }
        b.insert(b.end(), static_cast<std::size_t>(pad), 0xEE);
    }
    return b;
}

}  // namespace test_support
