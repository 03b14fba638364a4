/*
 * Turns UTF-8 into one byte per character, decoding a code point at a time and looking it up in
 * the code page table. The output is built aside and handed over only at the end, so that a
 * refusal halfway leaves the caller's string as it was.
 */
#include "platform/desktop_text.h"

#include <utility>

#include "platform/code_page.h"
#include "platform/font.h"

namespace platform {
namespace {

// The next code point of `s` from `i` (moved past it); false when malformed.
bool next_code_point(std::string_view s, std::size_t& i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    int more = 0;
    if (b < 0x80) c = b, more = 0;
    else if ((b & 0xE0) == 0xC0) c = b & 0x1F, more = 1;
    else if ((b & 0xF0) == 0xE0) c = b & 0x0F, more = 2;
    else if ((b & 0xF8) == 0xF0) c = b & 0x07, more = 3;
    else return false;
    if (i + more >= s.size() && more > 0) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) return false;
        c = (c << 6) | (n & 0x3F);
    }
    // The smallest value that needs each length, which refuses overlong forms: C0 80 decodes to 0,
    // below 0x80. Surrogates are refused as well.
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += more + 1;
    return true;
}

}  // namespace

bool bytes_from_utf8(std::string_view utf8, std::string& bytes) {
    const CodePage& cp = code_page(ANSI_CHARSET);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        if (!next_code_point(utf8, i, c)) return false;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        int byte = -1;
        // The euro sign, E2 82 AC, decodes to 0x20AC and takes the byte whose table entry holds
        // that value. Undefined entries must not match.
        for (int b = 0x80; b <= 0xFF && byte < 0; ++b)
            if (cp[b] == c && c != UNDEFINED_CHAR) byte = b;
        if (byte < 0) return false;
        out.push_back(static_cast<char>(byte));
    }
    bytes = std::move(out);
    return true;
}

}  // namespace platform
