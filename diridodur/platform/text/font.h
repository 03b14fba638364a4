#pragma once
// Fonts: faces found by fontconfig and rendered by FreeType on Linux, found by the
// font mapper and rendered by GDI on Windows; text bytes mapped to Unicode through the
// font's character set. Fonts live in a fixed table and are addressed by handle, as
// device contexts select them.

#include <cstdint>
#include <string>
#include <string_view>

#include "diridodur/platform/raster/bitmap.h"

namespace diridodur::platform {

// The description a font is made from (field meanings as the classic logical-font
// record: height > 0 cell height, < 0 character (em) height, 0 default; escapement
// in tenths of a degree, counter-clockwise; weight 0 default, 400 normal, 700 bold).
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    char face_name[32] = {};
};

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
