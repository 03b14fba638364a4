/*
 * Gives each character set its byte-to-Unicode table, built on first request and then kept for the
 * life of the process. Character sets are first reduced to a table index, so those without an
 * entry of their own share the Western table.
 */
#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/code_page_internal.h"

#include "diridodur/platform/text/font.h"

namespace diridodur::platform {
namespace {

// The order is that of CODE_PAGES, and TABLE_COUNT must stay last because it sizes the arrays.
enum Table { WESTERN, GREEK, CYRILLIC, ARABIC, SYMBOL, TABLE_COUNT };

// Each table's code page; SYMBOL has none (byte value = code point).
constexpr std::uint32_t CODE_PAGES[TABLE_COUNT] = {1252, 1253, 1251, 1256, 0};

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

}  // namespace

const CodePage& code_page(std::uint8_t char_set) {
    CodePageState& s = state();
    const Table which = table_of(char_set);
    if (!s.built[which]) {
        CodePage& table = s.tables[which];
        if (which == SYMBOL) {
            for (int b = 0; b < 256; ++b) table[b] = static_cast<char32_t>(b);
        } else {
            fill_code_page(CODE_PAGES[which], table);
        }
        s.built[which] = true;
    }
    // The reference points into the static state and stays valid, since a built table is not
    // filled again.
    return s.tables[which];
}

}  // namespace diridodur::platform
