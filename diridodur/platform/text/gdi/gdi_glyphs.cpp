// Glyphs on Windows. GetGlyphOutlineW gives one character's coverage (one bit per pixel
// for unsmoothed fonts, 65 grey levels for smoothed ones) with its origin and advance:
// exactly what the glyph cache keeps, and through its matrix the rotated glyphs of
// escaped text as well. Text drawn with ExtTextOutW would be composited by GDI's rules
// instead of the library's, and the widths alone (GetCharABCWidthsW) have no pixels.
#include <algorithm>
#include <cmath>

#include "diridodur/platform/text/gdi/gdi_faces.h"

namespace diridodur::platform::gdi {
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
};
GlyphScratch scratch;

// Coverage of one character through `matrix`; false when GDI has none. `left`/`top`
// place mask (0, 0) relative to the pen, top above the baseline.
bool coverage(const Face& f, char32_t c, const MAT2& matrix, std::vector<std::uint8_t>& mask, std::int32_t& width,
              std::int32_t& rows, std::int32_t& left, std::int32_t& top, std::int32_t& advance) {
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

}  // namespace
}  // namespace diridodur::platform::gdi

namespace diridodur::platform::font_engine {

bool render_glyph(int slot, char32_t c, text_compositing::Glyph& g) {
    const gdi::Face* f = gdi::face_of(slot);
    return f != nullptr && gdi::coverage(*f, c, gdi::IDENTITY, g.mask, g.width, g.rows, g.left, g.top, g.advance);
}

// A turned glyph through GDI's matrix at its turned pen position, rounded to the
// nearest pixel (GDI places glyphs on whole pixels).
bool render_turned_glyph(int slot, char32_t c, text_compositing::Direction d, double gx, double gy, TurnedGlyph& out) {
    const gdi::Face* f = gdi::face_of(slot);
    if (f == nullptr) return false;
    // GDI's y axis points up in the matrix, so counter-clockwise is +angle.
    const MAT2 rotate{gdi::fixed(d.c), gdi::fixed(d.s), gdi::fixed(-d.s), gdi::fixed(d.c)};
    std::int32_t left = 0, top = 0, advance = 0;
    if (!gdi::coverage(*f, c, rotate, out.mask, out.width, out.rows, left, top, advance)) return false;
    out.x = std::llround(gx) + left;
    out.y = std::llround(gy) - top;
    return true;
}

}  // namespace diridodur::platform::font_engine
