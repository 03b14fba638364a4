#pragma once
// Rectangles of canvas pixels copied out and back in whole, a row at a time: what a
// program keeps to put part of a picture back (an undo step) without a call per pixel.

#include <cstdint>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

// Copies the w x h canvas pixels whose top-left one is column x, row y (both from 1,
// as get_canvas_pixel counts) into `out`, row after row, the top row first. False, and
// nothing copied, unless w and h are positive and the block lies wholly in the canvas.
bool read_canvas_block(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Color* out);

// Writes such a block of w x h colours back onto the canvas at column x, row y; false,
// and nothing written, under the same conditions as read_canvas_block.
bool write_canvas_block(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const Color* in);

}  // namespace diridodur
