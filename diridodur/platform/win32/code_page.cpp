// Text bytes to Unicode on Windows: each table is built from the system's own code
// page converter the first time it is asked for.
#include "diridodur/platform/code_page.h"

#include "diridodur/platform/font.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/win32/windows_api.h"

namespace platform {
namespace {

enum Table { WESTERN, GREEK, CYRILLIC, ARABIC, SYMBOL, TABLE_COUNT };

constexpr UINT CODE_PAGES[TABLE_COUNT] = {1252, 1253, 1251, 1256, 0};

struct CodePageState {
    std::array<CodePage, TABLE_COUNT> tables{};
    std::array<bool, TABLE_COUNT> built{};
};

CodePageState& state() {
    static CodePageState s;
    return s;
}

Table table_of(std::uint8_t char_set) {
    switch (char_set) {
        case GREEK_CHARSET: return GREEK;
        case RUSSIAN_CHARSET: return CYRILLIC;
        case ARABIC_CHARSET: return ARABIC;
        case SYMBOL_CHARSET: return SYMBOL;
        default: return WESTERN;
    }
}

// Windows fills the holes of its code pages with the C1 controls (1252) or with
// private-use characters (1253); neither is a character of the code page, so they
// count as undefined, as the code page's own definition has them.
char32_t convert_byte(UINT code_page, std::uint8_t byte) {
    const char in = static_cast<char>(byte);
    wchar_t out[2] = {};
    if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, &in, 1, out, 2) != 1) return UNDEFINED_CHAR;
    const char32_t c = out[0];
    if (byte >= 0x80 && ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF))) return UNDEFINED_CHAR;
    return c;
}

void build(CodePage& table, Table which) {
    for (int b = 0; b < 256; ++b)
        table[b] = which == SYMBOL ? static_cast<char32_t>(b) : convert_byte(CODE_PAGES[which], static_cast<std::uint8_t>(b));
}

}  // namespace

const CodePage& code_page(std::uint8_t char_set) {
    CodePageState& s = state();
    const Table which = table_of(char_set);
    if (!s.built[which]) {
        build(s.tables[which], which);
        s.built[which] = true;
    }
    return s.tables[which];
}

}  // namespace platform
