/*
 * Draws one line of text on a bitmap, upright or turned by the font's escapement. render_text
 * checks its input and brings the angle into one turn, then picks render_straight, which blits the
 * masks that glyph returns, or render_rotated, which takes only advances and blankness from glyph
 * and has FreeType render each shape again. Both paint background, glyphs and then lines, so later
 * layers cover earlier ones.
 */
#include "diridodur/platform/font_internal.h"
#include "diridodur/platform/text_compositing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

using namespace font_internal;
using namespace text_compositing;

struct TextDrawingState {
    std::vector<std::uint8_t> scratch;  // the mask of a rotated glyph, reused
};
// Shared by all calls, so a mask lasts only until the next rotated glyph and two calls must not
// draw at once.
TextDrawingState drawing;

void render_straight(Bitmap& t, FontSlot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                     bool opaque, Color back) {
    const bool lines = f.lf.underline != 0 || f.lf.strike_out != 0;
    // Measured only when a background or line needs the width; otherwise cx stays unused.
    const std::int64_t cx = opaque || lines ? text_width(f, text) : 0;
    if (opaque) fill_box(t, x, y, x + cx, y + f.cell, back);
    std::int64_t pen = x;
    const std::int64_t baseline = y + f.ascent;
    for (char ch : text) {
        const Glyph& g = glyph(f, static_cast<std::uint8_t>(ch));
        // Rows grow downwards while top counts upwards from the baseline: with y = 10, ascent 12
        // and top 9, the mask starts at row 13.
        if (g.width > 0) blit_mask(t, g.mask.data(), g.width, g.rows, pen + g.left, baseline - g.top, fore, f.mono);
        pen += g.advance;
    }
    if (f.lf.underline != 0) fill_box(t, x, y + f.underline_top, x + cx, y + f.underline_top + f.underline_size, fore);
    if (f.lf.strike_out != 0) fill_box(t, x, y + f.strike_top, x + cx, y + f.strike_top + f.strike_size, fore);
}

// Rotated text: each glyph is rendered through FreeType's transform at its rotated pen
// position (with the sub-pixel remainder), so rotated glyphs are not cached. The opaque
// background is the rotated cell, filled as a polygon.
void render_rotated(Bitmap& t, FontSlot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                    bool opaque, Color back, std::int32_t tenths) {
    // Both start at 0, so a quarter turn sets just its nonzero one. Angle 0 does not come here.
    double c = 0, s = 0;
    switch (tenths) {  // exact quarter turns keep glyphs on whole pixels
        case 900: s = 1; break;
        case 1800: c = -1; break;
        case 2700: s = -1; break;
        default: {
            const double a = tenths * (3.14159265358979323846 / 1800.0);
            c = std::cos(a);
            s = std::sin(a);
        }
    }
    const Placement p{static_cast<double>(x), static_cast<double>(y), c, s};
    const double cx = static_cast<double>(text_width(f, text));
    const double cell = f.cell;
    if (opaque) fill_text_box(t, p, 0, 0, cx, cell, back);

    // rotation after fontconfig's slant; FreeType's y axis points up, so counter-clockwise is +angle
    const double m[4] = {c * f.shape.xx - s * f.shape.yx, c * f.shape.xy - s * f.shape.yy,
                         s * f.shape.xx + c * f.shape.yx, s * f.shape.xy + c * f.shape.yy};
    // FT_Matrix is 16.16 fixed point and c and s are plain factors, so the products keep that
    // scale. An unslanted 65536 shape turned by 900 gives 0, -65536, 65536, 0.
    FT_Matrix rotate{std::lround(m[0]), std::lround(m[1]), std::lround(m[2]), std::lround(m[3])};
    std::int64_t pen = 0;
    for (char ch : text) {
        const std::uint8_t byte = static_cast<std::uint8_t>(ch);
        const Glyph& g = glyph(f, byte);
        const double gx = p.x(static_cast<double>(pen), f.ascent);
        const double gy = p.y(static_cast<double>(pen), f.ascent);
        // Moves on before the skips below, so a blank or off-bitmap glyph still takes up its
        // space.
        pen += g.advance;
        if (g.width == 0) continue;  // blank in every direction
        if (gx < -f.reach || gy < -f.reach || gx > t.width + f.reach || gy > t.height + f.reach) continue;
        const double fx = std::floor(gx);
        const double fy = std::floor(gy);
        // The remainder in 26.6 units, 64 to a pixel, with y negated for FreeType's upward axis:
        // gx = 10.25 and gy = 20.75 give 16 and -48.
        FT_Vector delta{std::lround((gx - fx) * 64), -std::lround((gy - fy) * 64)};
        FT_Set_Transform(f.face, &rotate, &delta);
        if (!load_rendered(f, glyph_index(f, (*f.code_page)[byte]))) continue;
        std::int32_t w = 0, h = 0;
        if (!copy_mask(f.face->glyph->bitmap, drawing.scratch, w, h) || w == 0) continue;
        // The fraction is already in the rendered shape through delta, so only the whole pixels
        // are added here.
        blit_mask(t, drawing.scratch.data(), w, h, static_cast<std::int64_t>(fx) + f.face->glyph->bitmap_left,
                  static_cast<std::int64_t>(fy) - f.face->glyph->bitmap_top, fore, f.mono);
    }
    if (f.lf.underline != 0) fill_text_box(t, p, 0, f.underline_top, cx, f.underline_top + f.underline_size, fore);
    if (f.lf.strike_out != 0) fill_text_box(t, p, 0, f.strike_top, cx, f.strike_top + f.strike_size, fore);
}

}  // namespace

void render_text(Bitmap& target, FontHandle font, std::int32_t x, std::int32_t y, std::string_view text, Color fore,
                 bool opaque, Color back) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty() || !drawable(target)) return;
    // The remainder keeps its sign, so -450 becomes 3150 after the correction, while 4500 becomes
    // 900.
    std::int32_t tenths = f->lf.escapement % 3600;
    if (tenths < 0) tenths += 3600;
    if (tenths == 0) render_straight(target, *f, x, y, text, fore, opaque, back);
    else render_rotated(target, *f, x, y, text, fore, opaque, back, tenths);
}

}  // namespace platform
