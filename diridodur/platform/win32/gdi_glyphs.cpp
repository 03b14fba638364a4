// Glyphs on Windows. GetGlyphOutlineW gives one character's coverage (one bit per pixel
// for unsmoothed fonts, 65 grey levels for smoothed ones) with its origin and advance:
// exactly what the glyph cache keeps, and through its matrix the rotated glyphs of
// escaped text as well. Text drawn with ExtTextOutW would be composited by GDI's rules
// instead of the library's, and the widths alone (GetCharABCWidthsW) have no pixels.
#include <algorithm>
#include <cmath>

#include "diridodur/platform/text_compositing.h"
#include "diridodur/platform/win32/gdi_font_internal.h"

namespace platform {
namespace gdi_font {
namespace {

constexpr MAT2 IDENTITY{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

FIXED fixed(double v) {
    const long f = std::lround(v * 65536.0);
    FIXED out;
    out.value = static_cast<short>(f >> 16);
    out.fract = static_cast<WORD>(f & 0xFFFF);
    return out;
}

struct GlyphScratch {
    std::vector<std::uint8_t> buffer;  // GDI's rows, each padded to 4 bytes
    std::vector<std::uint8_t> rotated;  // the mask of a rotated glyph, reused
};
GlyphScratch scratch;

}  // namespace

bool render_glyph(const FontSlot& f, char32_t c, const MAT2& matrix, std::vector<std::uint8_t>& mask,
                  std::int32_t& width, std::int32_t& rows, std::int32_t& left, std::int32_t& top,
                  std::int32_t& advance) {
    width = rows = left = top = advance = 0;
    HDC dc = glyph_dc(f);
    const UINT format = f.mono ? GGO_BITMAP : GGO_GRAY8_BITMAP;
    // Characters beyond the basic plane do not occur: every code page stays inside it.
    const UINT ch = static_cast<UINT>(c <= 0xFFFF ? c : 0xFFFD);
    GLYPHMETRICS gm{};
    const DWORD size = GetGlyphOutlineW(dc, ch, format, &gm, 0, nullptr, &matrix);
    if (size == GDI_ERROR) return false;
    advance = std::clamp<std::int32_t>(gm.gmCellIncX, -8 * MAX_HEIGHT, 8 * MAX_HEIGHT);
    if (size == 0) return true;  // a blank glyph: an advance and no pixels
    const std::int32_t w = static_cast<std::int32_t>(gm.gmBlackBoxX), h = static_cast<std::int32_t>(gm.gmBlackBoxY);
    if (w <= 0 || h <= 0 || std::int64_t{w} * h > MAX_GLYPH_PIXELS) return false;
    scratch.buffer.resize(size);
    if (GetGlyphOutlineW(dc, ch, format, &gm, size, scratch.buffer.data(), &matrix) == GDI_ERROR) return false;
    const std::size_t pitch = f.mono ? (static_cast<std::size_t>(w) + 31) / 32 * 4 : (static_cast<std::size_t>(w) + 3) / 4 * 4;
    if (pitch * static_cast<std::size_t>(h) > size) return false;
    mask.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::int32_t r = 0; r < h; ++r) {
        const std::uint8_t* src = scratch.buffer.data() + pitch * static_cast<std::size_t>(r);
        std::uint8_t* dst = mask.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
        if (f.mono) {
            for (std::int32_t x = 0; x < w; ++x) dst[x] = ((src[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 255 : 0;
        } else {
            for (std::int32_t x = 0; x < w; ++x) dst[x] = static_cast<std::uint8_t>(std::min(64, int{src[x]}) * 255 / 64);
        }
    }
    width = w;
    rows = h;
    left = gm.gmptGlyphOrigin.x;
    top = gm.gmptGlyphOrigin.y;
    return true;
}

const Glyph& glyph(FontSlot& f, std::uint8_t byte) {
    Glyph& g = f.glyphs[byte];
    if (g.ready) return g;
    g.ready = true;  // a glyph that fails to load stays empty rather than being retried
    if (!render_glyph(f, (*f.code_page)[byte], IDENTITY, g.mask, g.width, g.rows, g.left, g.top, g.advance)) {
        g.mask.clear();
        g.width = g.rows = 0;
    }
    g.advance = std::max<std::int32_t>(g.advance, 0);
    return g;
}

std::int64_t text_width(FontSlot& f, std::string_view text) {
    std::int64_t cx = 0;
    for (char ch : text) cx += glyph(f, static_cast<std::uint8_t>(ch)).advance;
    return cx;
}

}  // namespace gdi_font

namespace {

using namespace gdi_font;
using namespace text_compositing;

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

// Rotated text: each glyph through GDI's matrix at its rotated pen position, rounded to
// the nearest pixel (GDI places glyphs on whole pixels); the opaque background is the
// rotated cell, filled as a polygon.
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
    if (opaque) fill_text_box(t, p, 0, 0, cx, f.cell, back);
    // GDI's y axis points up in the matrix, so counter-clockwise is +angle.
    const MAT2 rotate{fixed(c), fixed(s), fixed(-s), fixed(c)};
    std::int64_t pen = 0;
    for (char ch : text) {
        const std::uint8_t byte = static_cast<std::uint8_t>(ch);
        const Glyph& g = glyph(f, byte);
        const double gx = p.x(static_cast<double>(pen), f.ascent);
        const double gy = p.y(static_cast<double>(pen), f.ascent);
        pen += g.advance;
        if (g.width == 0) continue;  // blank in every direction
        if (gx < -f.reach || gy < -f.reach || gx > t.width + f.reach || gy > t.height + f.reach) continue;
        std::int32_t w = 0, h = 0, left = 0, top = 0, advance = 0;
        if (!render_glyph(f, (*f.code_page)[byte], rotate, scratch.rotated, w, h, left, top, advance) || w == 0)
            continue;
        blit_mask(t, scratch.rotated.data(), w, h, std::llround(gx) + left, std::llround(gy) - top, fore, f.mono);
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
