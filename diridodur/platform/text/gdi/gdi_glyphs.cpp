// Glyphs on Windows. GetGlyphOutlineW gives one character's coverage (one bit per pixel
// for unsmoothed fonts, 65 grey levels for smoothed ones) with its origin and advance:
// exactly what the glyph cache keeps, and through its matrix the rotated glyphs of
// escaped text as well. Text drawn with ExtTextOutW would be composited by GDI's rules
// instead of the library's, and the widths alone (GetCharABCWidthsW) have no pixels.
#include <algorithm>
#include <cmath>

#include "diridodur/platform/text/text_compositing.h"
#include "diridodur/platform/text/gdi/gdi_font_internal.h"

namespace diridodur::platform {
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

// A rotated glyph through GDI's matrix at its turned pen position, rounded to the
// nearest pixel (GDI places glyphs on whole pixels).
void draw_rotated_glyph(Bitmap& t, FontSlot& f, const MAT2& rotate, std::uint8_t byte, double gx, double gy,
                        Color fore) {
    std::int32_t w = 0, h = 0, left = 0, top = 0, advance = 0;
    if (!render_glyph(f, (*f.code_page)[byte], rotate, scratch.rotated, w, h, left, top, advance) || w == 0) return;
    blit_mask(t, scratch.rotated.data(), w, h, std::llround(gx) + left, std::llround(gy) - top, fore, f.mono);
}

}  // namespace

void render_text(Bitmap& target, FontHandle font, std::int32_t x, std::int32_t y, std::string_view text, Color fore,
                 bool opaque, Color back) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty() || !drawable(target)) return;
    std::int32_t tenths = f->lf.escapement % 3600;
    if (tenths < 0) tenths += 3600;
    auto glyph_of = [f](std::uint8_t byte) -> const Glyph& { return glyph(*f, byte); };
    if (tenths == 0) {
        draw_straight(target, *f, x, y, text, fore, opaque, back, glyph_of);
        return;
    }
    const Direction d = direction_of(tenths);
    // GDI's y axis points up in the matrix, so counter-clockwise is +angle.
    const MAT2 rotate{fixed(d.c), fixed(d.s), fixed(-d.s), fixed(d.c)};
    draw_rotated(target, *f, x, y, text, fore, opaque, back, d, glyph_of, [&](std::uint8_t byte, double gx, double gy) {
        draw_rotated_glyph(target, *f, rotate, byte, gx, gy, fore);
    });
}

}  // namespace diridodur::platform
