#pragma once
// Inside the library, beside bitmap.h: making bitmaps and the raster rules the device
// contexts draw with. Not installed: programs see only the public header.

#include "diridodur/platform/raster/bitmap.h"

namespace diridodur::platform {

// Makes a black bitmap; a side that is negative or above MAX_BITMAP_SIDE gives an empty one.
Bitmap make_bitmap(std::int32_t width, std::int32_t height);

// Fills the rectangle, clipped to the bitmap.
void fill_rect(Bitmap& bmp, Rect r, Color c);

// A pen stroke from (x1, y1) to (x2, y2), clipped to the bitmap.
// Width 0 or 1: the one-pixel line of the classic line-drawing rule, start pixel
// drawn, end pixel left out. Width w >= 2: every pixel whose centre lies within w/2
// of the segment (round caps); for odd w the end points sit at pixel centres, for
// even w at pixel corners, so a horizontal stroke at row y covers rows
// y - floor(w/2) .. y + ceil(w/2) - 1.
void stroke_line(Bitmap& bmp, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t width, Color c);

// What one stroke_line per column x = x1 .. x2 from (x, y1) to (x, y2) draws, in one
// pass over the rows.
void stroke_columns(Bitmap& bmp, std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2,
                    std::int32_t width, Color c);

// The outline of the ellipse inscribed in the box (left, top) - (right, bottom),
// right and bottom edges excluded; an empty box draws nothing. A wide pen strokes
// along the same path with round joins.
void stroke_ellipse(Bitmap& bmp, Rect box, std::int32_t width, Color c);

// Copies w x h pixels from src (sx, sy) to dst (dx, dy), clipped to both bitmaps.
void copy_pixels(Bitmap& dst, std::int32_t dx, std::int32_t dy, std::int32_t w, std::int32_t h,
                 const Bitmap& src, std::int32_t sx, std::int32_t sy);

}  // namespace diridodur::platform
