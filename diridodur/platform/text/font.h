#pragma once
// Fonts: faces found by fontconfig and rendered by FreeType on Linux, found by the
// font mapper and rendered by GDI on Windows; text bytes mapped to Unicode through the
// font's character set. Fonts live in a fixed table and are addressed by handle, as
// device contexts select them.

#include <cstdint>
#include <string>
#include <string_view>

#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/text/log_font.h"

namespace diridodur::platform {

// Character sets and qualities of a LogFont. Not installed: <wingdi.h> has the same
// names as macros, and a program names a character set by word (create_font).
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t SYMBOL_CHARSET = 2;
inline constexpr std::uint8_t GREEK_CHARSET = 161;
inline constexpr std::uint8_t ARABIC_CHARSET = 178;
inline constexpr std::uint8_t RUSSIAN_CHARSET = 204;

inline constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
inline constexpr std::uint8_t CLEARTYPE_QUALITY = 5;

using FontHandle = std::int32_t;  // 0 = none

inline constexpr int MAX_FONTS = 64;

// Makes a font from the description. A face that does not exist falls back to what
// fontconfig (or the font mapper) offers for it. Returns 0 only when the table is full or no face at all
// can be loaded.
FontHandle create_font_indirect(const LogFont& lf);

// Releases a font made by create_font_indirect; the system font and 0 are ignored.
void delete_font(FontHandle font);

// The stock font of a new window device context: a bold sans face with a 16-pixel
// cell height, rendered without anti-aliasing. Never deleted.
FontHandle system_font();

// The description the font was made from (for the system font: its own description).
LogFont font_description(FontHandle font);

struct TextExtent {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// cx = sum of the glyph advances (no kerning), cy = the cell height; (0, 0) for "".
TextExtent text_extent(FontHandle font, std::string_view text);

// Draws text with the top-left corner of its cell at (x, y), rotated by the font's
// escapement around that point, clipped to the bitmap. Opaque fills the text cell
// with `back` first. Unknown handles draw nothing.
void render_text(Bitmap& target, FontHandle font, std::int32_t x, std::int32_t y,
                 std::string_view text, Color fore, bool opaque, Color back);

// Releases every font, the system font too (it is made again when next asked for).
void reset_fonts();

}  // namespace diridodur::platform
