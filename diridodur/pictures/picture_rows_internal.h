#pragma once
// Picture pixels moved a row at a time: a canvas rectangle put into a pixel buffer at
// an offset, leaving the buffer exactly as drawing it pixel by pixel would.

#include <cstdint>

#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/raster/bitmap.h"

namespace diridodur {

// Canvas columns i0..i1 and rows j0..j1, both ends included (1-based canvas numbers).
struct CanvasArea {
    std::int64_t i0 = 0, j0 = 0, i1 = -1, j1 = -1;
};

// The drawn area of a picture: columns x1 + 1 .. x2 + 1, rows y1 + 1 .. y2 + 1.
CanvasArea drawn_area(const PictureRect& r);

// The part of the area that lies in the canvas (empty when none does).
CanvasArea in_canvas(const CanvasArea& area);

// Puts canvas pixel (i, j) of the area on target point (ox + i, oy + j). Pixels outside
// the canvas have nothing to draw, and points outside the target or outside
// 0 .. limit_w - 1, 0 .. limit_h - 1 are left alone. With `keyed` a pixel equal to
// `key` (all 32 bits) is left out. Colours are stored as a device context stores them,
// with the top byte cleared.
void put_canvas_area(platform::Bitmap& target, std::int64_t limit_w, std::int64_t limit_h, const CanvasArea& area,
                     std::int64_t ox, std::int64_t oy, bool keyed, Color key);

}  // namespace diridodur
