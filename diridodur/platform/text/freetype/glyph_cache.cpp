/*
 * Turns text bytes into cached glyph masks and advances. On the first request for a byte, glyph
 * maps it through the font's code page to a character, finds its index, renders it into the face's
 * shared glyph slot and copies the pixels out before another load overwrites them. Later requests,
 * including text_width's sums, read the cached entry.
 */
#include "diridodur/platform/text/freetype/font_internal.h"

#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace diridodur::platform::font_internal {

FT_UInt glyph_index(const FontSlot& f, char32_t c) {
    FT_UInt index = FT_Get_Char_Index(f.face, c);
    // For example, byte 0x41 is retried at U+F041; the limit keeps the OR equal to an addition.
    if (index == 0 && f.symbol_map && c < 0x100) index = FT_Get_Char_Index(f.face, 0xF000 | c);
    return index;
}

// Loads and renders with whatever transform is set on the face; the result is in face->glyph.
bool load_rendered(const FontSlot& f, FT_UInt index) {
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
    // A blank glyph such as a space succeeds, but the mask keeps its old contents, so callers must
    // go by width.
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
            // Stretches the levels to 0..255: with 16 grays, 15 becomes 255 and 7 becomes 119.
            for (int c = 0; c < w; ++c) dst[c] = static_cast<std::uint8_t>(std::min(255, src[c] * 255 / (grays - 1)));
        }
    }
    width = w;
    rows = h;
    return true;
}

const Glyph& glyph(FontSlot& f, std::uint8_t byte) {
    Glyph& g = f.glyphs[byte];
    if (g.ready) return g;
    g.ready = true;  // a glyph that fails to load stays empty rather than being retried
    // The transform stays on the face, so one left by rotated drawing must be replaced here.
    FT_Set_Transform(f.face, &f.shape, nullptr);
    if (!load_rendered(f, glyph_index(f, (*f.code_page)[byte]))) return g;
    const FT_GlyphSlot slot = f.face->glyph;
    // Rounds 26.6 fixed point to whole pixels: 613 (9.58) gives 10.
    g.advance = static_cast<std::int32_t>(std::clamp<FT_Pos>((slot->advance.x + 32) >> 6, 0, 8 * MAX_HEIGHT));
    if (!copy_mask(slot->bitmap, g.mask, g.width, g.rows)) {
        g.mask.clear();
        return g;
    }
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    return g;
}

std::int64_t text_width(FontSlot& f, std::string_view text) {
    std::int64_t cx = 0;
    // Without the cast, bytes from 0x80 could be negative where char is signed.
    for (char ch : text) cx += glyph(f, static_cast<std::uint8_t>(ch)).advance;
    return cx;
}

}  // namespace diridodur::platform::font_internal
