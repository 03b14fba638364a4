// The FreeType engine's glyphs: loaded, emboldened where fontconfig asks, rendered and
// copied into the byte-per-pixel masks the compositing reads.
#include "diridodur/platform/text/freetype/freetype_faces.h"

#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace diridodur::platform::freetype {
namespace {

FT_UInt glyph_index(const Face& f, char32_t c) {
    FT_UInt index = FT_Get_Char_Index(f.face, c);
    if (index == 0 && f.symbol_map && c < 0x100) index = FT_Get_Char_Index(f.face, 0xF000 | c);
    return index;
}

// Loads and renders with whatever transform is set on the face; the result is in face->glyph.
bool load_rendered(const Face& f, FT_UInt index) {
    if (FT_Load_Glyph(f.face, index, f.load_flags) != 0) return false;
    FT_GlyphSlot slot = f.face->glyph;
    if (f.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, f.render_mode) != 0) return false;
    return true;
}

// Copies a rendered bitmap into a byte-per-pixel mask; false for a kind it cannot read.
bool copy_mask(const FT_Bitmap& bm, std::vector<std::uint8_t>& mask, std::int32_t& width, std::int32_t& rows) {
    width = 0;
    rows = 0;
    if (bm.width == 0 || bm.rows == 0 || bm.buffer == nullptr) return true;
    if (static_cast<std::int64_t>(bm.width) * bm.rows > MAX_GLYPH_PIXELS) return false;
    const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    const int grays = bm.num_grays > 1 ? bm.num_grays : 256;
    const std::ptrdiff_t pitch = bm.pitch;
    mask.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int r = 0; r < h; ++r) {
        // A negative pitch means the buffer starts with the bottom row.
        const unsigned char* src = bm.buffer + (pitch >= 0 ? r * pitch : (r - (h - 1)) * pitch);
        std::uint8_t* dst = mask.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
        if (mono) {
            for (int c = 0; c < w; ++c) dst[c] = ((src[c >> 3] >> (7 - (c & 7))) & 1) != 0 ? 255 : 0;
        } else if (grays == 256) {
            std::memcpy(dst, src, static_cast<std::size_t>(w));
        } else {
            for (int c = 0; c < w; ++c) dst[c] = static_cast<std::uint8_t>(std::min(255, src[c] * 255 / (grays - 1)));
        }
    }
    width = w;
    rows = h;
    return true;
}

}  // namespace
}  // namespace diridodur::platform::freetype

namespace diridodur::platform::font_engine {

using namespace freetype;

bool render_glyph(int slot, char32_t c, text_compositing::Glyph& g) {
    Face* f = face_of(slot);
    if (f == nullptr) return false;
    FT_Set_Transform(f->face, &f->shape, nullptr);
    if (!load_rendered(*f, glyph_index(*f, c))) return false;
    const FT_GlyphSlot glyph = f->face->glyph;
    g.advance = static_cast<std::int32_t>(std::clamp<FT_Pos>((glyph->advance.x + 32) >> 6, 0, 8 * MAX_HEIGHT));
    if (!copy_mask(glyph->bitmap, g.mask, g.width, g.rows)) return false;
    g.left = glyph->bitmap_left;
    g.top = glyph->bitmap_top;
    return true;
}

// A turned glyph is rendered through FreeType's transform at its turned pen position,
// with the sub-pixel remainder.
bool render_turned_glyph(int slot, char32_t c, text_compositing::Direction d, double gx, double gy, TurnedGlyph& out) {
    Face* f = face_of(slot);
    if (f == nullptr) return false;
    // The turn after fontconfig's slant; FreeType's y axis points up, so counter-clockwise
    // is +angle.
    const double m[4] = {d.c * f->shape.xx - d.s * f->shape.yx, d.c * f->shape.xy - d.s * f->shape.yy,
                         d.s * f->shape.xx + d.c * f->shape.yx, d.s * f->shape.xy + d.c * f->shape.yy};
    FT_Matrix rotate{std::lround(m[0]), std::lround(m[1]), std::lround(m[2]), std::lround(m[3])};
    const double fx = std::floor(gx);
    const double fy = std::floor(gy);
    FT_Vector delta{std::lround((gx - fx) * 64), -std::lround((gy - fy) * 64)};
    FT_Set_Transform(f->face, &rotate, &delta);
    if (!load_rendered(*f, glyph_index(*f, c))) return false;
    if (!copy_mask(f->face->glyph->bitmap, out.mask, out.width, out.rows)) return false;
    out.x = static_cast<std::int64_t>(fx) + f->face->glyph->bitmap_left;
    out.y = static_cast<std::int64_t>(fy) - f->face->glyph->bitmap_top;
    return true;
}

}  // namespace diridodur::platform::font_engine
