/*
 * Converts between the library's Windows-1252 bytes and UTF-8, one character at a time through a
 * Unicode code point. Towards the desktop, each byte is looked up and written as one to three
 * UTF-8 bytes. The way back decodes strictly and searches for the matching byte; from_desktop_text
 * gives up at the first character that fails, while printable_library_text puts "?" there and goes
 * on. The path functions bypass the code page entirely.
 */
#include "diridodur/platform/text/desktop_text.h"

#include <cstdint>

#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/font.h"

namespace diridodur::platform {
namespace {

// Byte 0x80 gives U+20AC; the undefined byte 0x81 gives U+0081, which keeps each byte distinct and
// the conversion reversible.
char32_t character_of(std::uint8_t byte) {
    if (byte < 0x80) return byte;
    const char32_t c = code_page(ANSI_CHARSET)[byte];
    return c == UNDEFINED_CHAR ? byte : c;
}

// The byte for a character, or -1 when the code page has none.
int byte_of(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    // Searching through character_of makes this its exact inverse, the undefined bytes included.
    for (int b = 0x80; b < 0x100; ++b)
        if (character_of(static_cast<std::uint8_t>(b)) == c) return b;
    return -1;
}

// U+20AC takes the last branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the code page stays inside the basic plane
        out += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `i` (moved past it); false for a malformed sequence:
// a stray or missing continuation byte, an overlong form, a surrogate, or beyond U+10FFFF.
bool next_character(const std::string& s, std::size_t& i, char32_t& c) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    int extra = 0;
    if (lead < 0x80) {
        c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        c = lead & 0x1F;
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        c = lead & 0x0F;
        extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        c = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // The caller guarantees i < s.size(), so the subtraction cannot wrap.
    if (s.size() - i - 1 < static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const std::uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest value that needs each number of continuation bytes. E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused as overlong; ED A0 80 decodes to 0xD800, a surrogate.
    static constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += 1 + static_cast<std::size_t>(extra);
    return true;
}

}  // namespace

std::string to_desktop_text(const std::string& library_text) {
    std::string out;
    out.reserve(library_text.size());
    for (unsigned char byte : library_text) append_utf8(out, character_of(byte));
    return out;
}

bool from_desktop_text(const std::string& desktop_text, std::string& library_text) {
    std::string out;
    out.reserve(desktop_text.size());
    for (std::size_t i = 0; i < desktop_text.size();) {
        char32_t c = 0;
        if (!next_character(desktop_text, i, c)) return false;
        const int b = byte_of(c);
        if (b < 0) return false;
        out += static_cast<char>(b);
    }
    // Assigned only once the whole text has converted, so a refusal leaves the caller's string
    // alone.
    library_text = std::move(out);
    return true;
}

std::string printable_library_text(const std::string& desktop_text) {
    std::string out;
    for (std::size_t i = 0; i < desktop_text.size();) {
        char32_t c = 0;
        const std::size_t start = i;
        if (!next_character(desktop_text, i, c)) {
            out += '?';
            i = start + 1;
            continue;
        }
        const int b = byte_of(c);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string desktop_text_of(const std::filesystem::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

std::filesystem::path path_of_desktop_text(const std::string& desktop_text) {
    // The char8_t string tells the path that the bytes are UTF-8; from plain char, Windows would
    // read them in the system's own code page.
    return std::filesystem::path(std::u8string(desktop_text.begin(), desktop_text.end()));
}

}  // namespace diridodur::platform
