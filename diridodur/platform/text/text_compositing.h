#pragma once
// How glyph coverage lands on a bitmap, whoever made the glyphs (FreeType on Linux,
// GDI on Windows): the same glyph record, clipping, blending, opaque cells, rotated
// boxes and the layout of a line of text, so the raster rules of text are one.

#include <cstdint>
#include <string_view>
#include <vector>

#include "diridodur/platform/raster/bitmap.h"

namespace diridodur::platform::text_compositing {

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

// One byte's glyph as the unrotated text draws it.
struct Glyph {
    bool ready = false;
    std::int32_t left = 0;  // mask column 0 relative to the pen
    std::int32_t top = 0;   // mask row 0 above the baseline
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::int32_t advance = 0;        // whole pixels, hinted
    std::vector<std::uint8_t> mask;  // rows x width coverage, 0 or 255 when monochrome
};

// The cosine and sine of an escapement in tenths of a degree (0..3599); exact for the
// quarter turns, which so keep glyphs on whole pixels.
struct Direction {
    double c = 1, s = 0;
};
Direction direction_of(std::int32_t tenths);

// A line of text with its cell's top-left corner at (x, y). `f` is either renderer's
// font slot (its record `lf`, `cell`, `ascent`, `reach`, `mono` and the underline and
// strike-out bands); `glyph_of(byte)` gives a byte's unrotated Glyph.
template <class Slot, class GlyphOf>
void draw_straight(Bitmap& t, const Slot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                   bool opaque, Color back, GlyphOf glyph_of) {
    const bool lines = f.lf.underline != 0 || f.lf.strike_out != 0;
    std::int64_t cx = 0;
    if (opaque || lines)
        for (char ch : text) cx += glyph_of(static_cast<std::uint8_t>(ch)).advance;
    if (opaque) fill_box(t, x, y, x + cx, y + f.cell, back);
    std::int64_t pen = x;
    const std::int64_t baseline = y + f.ascent;
    for (char ch : text) {
        const Glyph& g = glyph_of(static_cast<std::uint8_t>(ch));
        if (g.width > 0) blit_mask(t, g.mask.data(), g.width, g.rows, pen + g.left, baseline - g.top, fore, f.mono);
        pen += g.advance;
    }
    if (f.lf.underline != 0) fill_box(t, x, y + f.underline_top, x + cx, y + f.underline_top + f.underline_size, fore);
    if (f.lf.strike_out != 0) fill_box(t, x, y + f.strike_top, x + cx, y + f.strike_top + f.strike_size, fore);
}

// The same line turned by `d` around (x, y): the pens advance by the unrotated glyphs,
// `draw_glyph(byte, gx, gy)` draws one turned glyph whose pen lies at (gx, gy) on the
// baseline (glyphs blank in every direction, or too far off the bitmap to reach it, are
// skipped), and the opaque background is the turned cell, filled as a polygon.
template <class Slot, class GlyphOf, class DrawGlyph>
void draw_rotated(Bitmap& t, const Slot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                  bool opaque, Color back, Direction d, GlyphOf glyph_of, DrawGlyph draw_glyph) {
    const Placement p{static_cast<double>(x), static_cast<double>(y), d.c, d.s};
    std::int64_t width = 0;
    for (char ch : text) width += glyph_of(static_cast<std::uint8_t>(ch)).advance;
    const double cx = static_cast<double>(width);
    if (opaque) fill_text_box(t, p, 0, 0, cx, f.cell, back);
    std::int64_t pen = 0;
    for (char ch : text) {
        const std::uint8_t byte = static_cast<std::uint8_t>(ch);
        const Glyph& g = glyph_of(byte);
        const double gx = p.x(static_cast<double>(pen), f.ascent);
        const double gy = p.y(static_cast<double>(pen), f.ascent);
        pen += g.advance;
        if (g.width == 0) continue;
        if (gx < -f.reach || gy < -f.reach || gx > t.width + f.reach || gy > t.height + f.reach) continue;
        draw_glyph(byte, gx, gy);
    }
    if (f.lf.underline != 0) fill_text_box(t, p, 0, f.underline_top, cx, f.underline_top + f.underline_size, fore);
    if (f.lf.strike_out != 0) fill_text_box(t, p, 0, f.strike_top, cx, f.strike_top + f.strike_size, fore);
}

}  // namespace diridodur::platform::text_compositing
