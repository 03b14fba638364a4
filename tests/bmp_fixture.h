#pragma once
// BMP files made by the tests byte by byte: 24-bit pixels behind a 40-byte info header.

#include <cstdint>
#include <functional>

#include "tests/support.h"

namespace test_support {

// A w x h picture whose pixel (x, y), 1-based, is colour(x, y) (0x00BBGGRR); padding
// bytes are 0xEE so that reading them as pixels would show. Rows bottom row first, or
// top row first with a negative height in the header.
Bytes make_bmp24(std::int32_t w, std::int32_t h, const std::function<std::uint32_t(std::int32_t, std::int32_t)>& colour,
                 bool top_down = false);

}  // namespace test_support
