#include "diridodur/pictures/canvas_block.h"

#include <algorithm>

#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: whole rows, no call per pixel

namespace diridodur {
namespace {

// 64-bit sums, so a block near INT32_MAX is refused rather than wrapped into the canvas.
bool block_in_canvas(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return w > 0 && h > 0 && x >= 1 && y >= 1 && std::int64_t{x} + w - 1 <= CANVAS_WIDTH &&
           std::int64_t{y} + h - 1 <= CANVAS_HEIGHT;
}

}  // namespace

bool read_canvas_block(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Color* out) {
    if (!out || !block_in_canvas(x, y, w, h)) return false;
    for (std::int32_t j = 0; j < h; ++j)
        std::copy_n(canvas_row(y + j) + (x - 1), w, out + static_cast<std::size_t>(j) * static_cast<std::size_t>(w));
    return true;
}

bool write_canvas_block(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const Color* in) {
    if (!in || !block_in_canvas(x, y, w, h)) return false;
    for (std::int32_t j = 0; j < h; ++j)
        std::copy_n(in + static_cast<std::size_t>(j) * static_cast<std::size_t>(w), w, canvas_row(y + j) + (x - 1));
    return true;
}

}  // namespace diridodur
