#pragma once
// PNG files made by the tests byte by byte, the same on every system: 8-bit grey or
// RGB rows in stored (uncompressed) deflate blocks, in order or Adam7-interlaced.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "tests/support.h"

namespace test_support {

struct PngFixture {
    std::int32_t width = 0, height = 0;
    bool rgb = false;  // else grey: the red byte of each colour
    bool interlaced = false;
    std::function<std::uint32_t(std::int32_t x, std::int32_t y)> colour;  // 0x00BBGGRR
    // An ancillary chunk of this many bytes before the image data: a file large enough
    // for its claimed size, whose rows are not all there.
    std::size_t padding = 0;
    bool rows = true;  // false: the image data holds no rows at all
};

Bytes make_png(const PngFixture& f);

// The CRC a PNG chunk ends with, of its type and data.
std::uint32_t png_crc32(const std::uint8_t* p, std::size_t n);

}  // namespace test_support
