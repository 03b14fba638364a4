#pragma once
// Text bytes to Unicode: each character set has a 256-entry table built from the
// system's converter (iconv, or Windows' own) the first time it is asked for.

#include <array>
#include <cstdint>

namespace diridodur::platform {

using CodePage = std::array<char32_t, 256>;

// Stands in for a byte the code page leaves undefined; fonts draw their replacement character.
inline constexpr char32_t UNDEFINED_CHAR = 0xFFFD;

// The table for a font character set: ANSI and DEFAULT cp1252, GREEK cp1253, RUSSIAN
// cp1251, ARABIC cp1256, SYMBOL byte value = code point; any other set uses cp1252.
const CodePage& code_page(std::uint8_t char_set);

inline char32_t byte_to_unicode(std::uint8_t char_set, std::uint8_t byte) {
    return code_page(char_set)[byte];
}

}  // namespace diridodur::platform
