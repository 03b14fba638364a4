#pragma once
// Inside the font module: what a made font holds (FreeType face, metrics, glyph cache)
// and the functions its parts share. font.cpp keeps the font table; face lookup,
// metrics, the glyph cache and text drawing each have a file of their own.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/text/text_compositing.h"

namespace diridodur::platform::font_internal {

constexpr std::int32_t DEFAULT_CELL = 16;
// Larger heights are clamped so that a wild argument cannot ask for huge glyph masks.
constexpr std::int64_t MAX_HEIGHT = 1000;
// No glyph of a sane font at MAX_HEIGHT comes near this; a larger bitmap is dropped.
constexpr std::int64_t MAX_GLYPH_PIXELS = std::int64_t{4096} * 4096;
constexpr FT_Fixed ONE = 0x10000;  // 1.0 in 16.16

using text_compositing::Glyph;

struct FontSlot {
    bool used = false;
    LogFont lf{};
    FT_Face face = nullptr;
    const CodePage* code_page = nullptr;
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
    bool mono = true;
    FT_Int32 load_flags = 0;
    FT_Render_Mode render_mode = FT_RENDER_MODE_MONO;
    bool embolden = false;     // fontconfig asks for synthetic bold
    bool symbol_map = false;   // symbol faces keep their characters at U+F000 + byte
    FT_Matrix shape{ONE, 0, 0, ONE};  // fontconfig's synthetic slant, if any
    double reach = 0;          // how far a glyph's pixels may lie from its pen position
    std::int32_t underline_top = 0, underline_size = 0;  // rows below the cell top
    std::int32_t strike_top = 0, strike_size = 0;
    std::vector<Glyph> glyphs;  // 256, indexed by text byte
};

// The font table (font.cpp): the made font behind a handle, or nullptr.
FontSlot* slot_of(FontHandle font);

// Face lookup (font_face_lookup.cpp).
struct FoundFace {
    FT_Face face = nullptr;
    bool embolden = false;
    FT_Matrix shape{ONE, 0, 0, ONE};
};
FoundFace find_face(FT_Library library, const LogFont& lf);

// Metrics (font_metrics.cpp).
struct Sizing {
    FT_F26Dot6 size = 64;
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
};
Sizing choose_size(std::int64_t asc, std::int64_t desc, std::int64_t upem, std::int32_t height);
void face_extent(FT_Face face, std::int64_t& asc, std::int64_t& desc);
void line_metrics(FontSlot& f, std::int64_t upem, double px_per_unit);

// The glyph cache (glyph_cache.cpp).
FT_UInt glyph_index(const FontSlot& f, char32_t c);
bool load_rendered(const FontSlot& f, FT_UInt index);
bool copy_mask(const FT_Bitmap& bm, std::vector<std::uint8_t>& mask, std::int32_t& width, std::int32_t& rows);
const Glyph& glyph(FontSlot& f, std::uint8_t byte);
std::int64_t text_width(FontSlot& f, std::string_view text);

}  // namespace diridodur::platform::font_internal
