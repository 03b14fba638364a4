#pragma once
// Pixel buffers and the pure raster rules every device context draws with.
// Nothing here knows about windows, handles or the display.

#include <cstdint>
#include <vector>

#include "diridodur/platform/raster/color.h"

namespace diridodur::platform {

struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Color> pixels;  // row-major, width * height
};

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

// Sizes above this are refused so that a bad argument cannot ask for gigabytes.
inline constexpr std::int32_t MAX_BITMAP_SIDE = 16384;

inline bool contains(const Bitmap& bmp, std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(bmp.width) &&
           static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(bmp.height);
}

}  // namespace diridodur::platform
