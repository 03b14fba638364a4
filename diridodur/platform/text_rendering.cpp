#include "diridodur/platform/font_internal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

using namespace font_internal;

struct TextDrawingState {
    std::vector<std::uint8_t> scratch;  // the mask of a rotated glyph, reused
};
TextDrawingState drawing;

bool drawable(const Bitmap& t) {
    return t.width > 0 && t.height > 0 &&
           t.pixels.size() >= static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
}

Color blend(Color fore, Color dst, unsigned a) {
    const unsigned inv = 255 - a;
    Color out = fore & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned fc = (fore >> shift) & 0xFFu;
        const unsigned dc = (dst >> shift) & 0xFFu;
        out |= ((fc * a + dc * inv + 127) / 255) << shift;
    }
    return out;
}

void fill_box(Bitmap& t, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Color c) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, t.width);
    bottom = std::min<std::int64_t>(bottom, t.height);
    for (std::int64_t y = top; y < bottom; ++y) {
        Color* row = t.pixels.data() + y * t.width;
        std::fill(row + left, row + std::max(left, right), c);
    }
}

// Coverage mask with its top-left pixel at (gx, gy), clipped to the bitmap.
void blit_mask(Bitmap& t, const std::uint8_t* mask, std::int32_t w, std::int32_t h, std::int64_t gx, std::int64_t gy,
               Color fore, bool mono) {
    const std::int64_t x0 = std::max<std::int64_t>(gx, 0);
    const std::int64_t x1 = std::min<std::int64_t>(gx + w, t.width);
    const std::int64_t y0 = std::max<std::int64_t>(gy, 0);
    const std::int64_t y1 = std::min<std::int64_t>(gy + h, t.height);
    if (x0 >= x1 || y0 >= y1) return;
    const std::int64_t n = x1 - x0;
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint8_t* m = mask + (y - gy) * w + (x0 - gx);
        Color* d = t.pixels.data() + y * t.width + x0;
        if (mono) {
            for (std::int64_t i = 0; i < n; ++i)
                if (m[i] != 0) d[i] = fore;
        } else {
            for (std::int64_t i = 0; i < n; ++i) {
                const unsigned a = m[i];
                if (a == 255) d[i] = fore;
                else if (a != 0) d[i] = blend(fore, d[i], a);
            }
        }
    }
}

// A convex polygon: every pixel whose centre lies inside, left and top edges included.
void fill_convex(Bitmap& t, const double (&px)[4], const double (&py)[4], Color c) {
    const double ymin = std::min({py[0], py[1], py[2], py[3]});
    const double ymax = std::max({py[0], py[1], py[2], py[3]});
    if (!(ymax > 0) || !(ymin < t.height)) return;  // also refuses NaN
    const std::int64_t row0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::max(ymin, -1.0) - 0.5)));
    const std::int64_t row1 = std::min<std::int64_t>(t.height, static_cast<std::int64_t>(std::ceil(std::min(ymax, t.height + 1.0) - 0.5)));
    for (std::int64_t y = row0; y < row1; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        double xl = std::numeric_limits<double>::infinity();
        double xr = -xl;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            if ((py[i] <= yc && yc < py[j]) || (py[j] <= yc && yc < py[i])) {
                const double x = px[i] + (yc - py[i]) * (px[j] - px[i]) / (py[j] - py[i]);
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
        }
        if (!(xl < xr)) continue;
        const double lim = static_cast<double>(t.width) + 1.0;
        const std::int64_t c0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::clamp(xl, -1.0, lim) - 0.5)));
        const std::int64_t c1 = std::min<std::int64_t>(t.width, static_cast<std::int64_t>(std::ceil(std::clamp(xr, -1.0, lim) - 0.5)));
        Color* row = t.pixels.data() + y * t.width;
        for (std::int64_t x = c0; x < c1; ++x) row[x] = c;
    }
}

// Where text space (u along the line, v down from the cell top) lands on the bitmap.
struct Placement {
    double ox, oy;  // the cell's top-left corner
    double c, s;    // cosine and sine of the escapement
    double x(double u, double v) const { return ox + u * c + v * s; }
    double y(double u, double v) const { return oy - u * s + v * c; }
};

void fill_text_box(Bitmap& t, const Placement& p, double u0, double v0, double u1, double v1, Color c) {
    const double px[4] = {p.x(u0, v0), p.x(u1, v0), p.x(u1, v1), p.x(u0, v1)};
    const double py[4] = {p.y(u0, v0), p.y(u1, v0), p.y(u1, v1), p.y(u0, v1)};
    fill_convex(t, px, py, c);
}

void render_straight(Bitmap& t, FontSlot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                     bool opaque, Color back) {
    const bool lines = f.lf.underline != 0 || f.lf.strike_out != 0;
    const std::int64_t cx = opaque || lines ? text_width(f, text) : 0;
    if (opaque) fill_box(t, x, y, x + cx, y + f.cell, back);
    std::int64_t pen = x;
    const std::int64_t baseline = y + f.ascent;
    for (char ch : text) {
        const Glyph& g = glyph(f, static_cast<std::uint8_t>(ch));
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
    FT_Matrix rotate{std::lround(m[0]), std::lround(m[1]), std::lround(m[2]), std::lround(m[3])};
    std::int64_t pen = 0;
    for (char ch : text) {
        const std::uint8_t byte = static_cast<std::uint8_t>(ch);
        const Glyph& g = glyph(f, byte);
        const double gx = p.x(static_cast<double>(pen), f.ascent);
        const double gy = p.y(static_cast<double>(pen), f.ascent);
        pen += g.advance;
        if (g.width == 0) continue;  // blank in every direction
        if (gx < -f.reach || gy < -f.reach || gx > t.width + f.reach || gy > t.height + f.reach) continue;
        const double fx = std::floor(gx);
        const double fy = std::floor(gy);
        FT_Vector delta{std::lround((gx - fx) * 64), -std::lround((gy - fy) * 64)};
        FT_Set_Transform(f.face, &rotate, &delta);
        if (!load_rendered(f, glyph_index(f, (*f.code_page)[byte]))) continue;
        std::int32_t w = 0, h = 0;
        if (!copy_mask(f.face->glyph->bitmap, drawing.scratch, w, h) || w == 0) continue;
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
    std::int32_t tenths = f->lf.escapement % 3600;
    if (tenths < 0) tenths += 3600;
    if (tenths == 0) render_straight(target, *f, x, y, text, fore, opaque, back);
    else render_rotated(target, *f, x, y, text, fore, opaque, back, tenths);
}

}  // namespace platform
