#include "diridodur/platform/code_page.h"

#include <iconv.h>

#include <cstddef>

#include "diridodur/platform/font.h"

namespace platform {
namespace {

enum Table { WESTERN, GREEK, CYRILLIC, ARABIC, SYMBOL, TABLE_COUNT };

// iconv names of each table's code page (two spellings, as converters differ); SYMBOL has none.
constexpr const char* ICONV_NAMES[TABLE_COUNT][2] = {
    {"CP1252", "WINDOWS-1252"}, {"CP1253", "WINDOWS-1253"}, {"CP1251", "WINDOWS-1251"},
    {"CP1256", "WINDOWS-1256"}, {nullptr, nullptr},
};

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

// One byte through the converter; a byte it rejects (or that needs more than one
// code point) is undefined.
char32_t convert_byte(iconv_t cd, std::uint8_t byte) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    char in_buf[1] = {static_cast<char>(byte)};
    unsigned char out_buf[4] = {};
    char* in = in_buf;
    char* out = reinterpret_cast<char*>(out_buf);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out_buf;
    if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) || in_left != 0 ||
        out_left != 0)
        return UNDEFINED_CHAR;
    const char32_t c = static_cast<char32_t>(out_buf[0]) | static_cast<char32_t>(out_buf[1]) << 8 |
                       static_cast<char32_t>(out_buf[2]) << 16 | static_cast<char32_t>(out_buf[3]) << 24;
    return c <= 0x10FFFF ? c : UNDEFINED_CHAR;
}

void build(CodePage& table, Table which) {
    if (which == SYMBOL) {
        for (int b = 0; b < 256; ++b) table[b] = static_cast<char32_t>(b);
        return;
    }
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    for (const char* name : ICONV_NAMES[which]) {
        cd = iconv_open("UTF-32LE", name);
        if (cd != reinterpret_cast<iconv_t>(-1)) break;
    }
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Without the converter only ASCII, which every one of these code pages shares, is known.
        for (int b = 0; b < 256; ++b) table[b] = b < 0x80 ? static_cast<char32_t>(b) : UNDEFINED_CHAR;
        return;
    }
    for (int b = 0; b < 256; ++b) table[b] = convert_byte(cd, static_cast<std::uint8_t>(b));
    iconv_close(cd);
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
