#pragma once
// How glyph coverage lands on a bitmap, whoever made the glyphs (FreeType on Linux,
// GDI on Windows): the same clipping, blending, opaque cells and rotated boxes, so the
// raster rules of text are one.

#include <cstdint>

#include "diridodur/platform/bitmap.h"

namespace platform::text_compositing {

bool drawable(const Bitmap& t);
Color blend(Color fore, Color dst, unsigned a);
// Fills [left, right) x [top, bottom), clipped to the bitmap.
void fill_box(Bitmap& t, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Color c);
// Coverage mask with its top-left pixel at (gx, gy), clipped to the bitmap; a
// monochrome mask sets every covered pixel, a grey one blends.
void blit_mask(Bitmap& t, const std::uint8_t* mask, std::int32_t w, std::int32_t h, std::int64_t gx, std::int64_t gy,
               Color fore, bool mono);
// A convex polygon: every pixel whose centre lies inside, left and top edges included.
void fill_convex(Bitmap& t, const double (&px)[4], const double (&py)[4], Color c);

// Where text space (u along the line, v down from the cell top) lands on the bitmap.
struct Placement {
    double ox, oy;  // the cell's top-left corner
    double c, s;    // cosine and sine of the escapement
    double x(double u, double v) const { return ox + u * c + v * s; }
    double y(double u, double v) const { return oy - u * s + v * c; }
};

void fill_text_box(Bitmap& t, const Placement& p, double u0, double v0, double u1, double v1, Color c);

}  // namespace platform::text_compositing
