/*
 * Re-encodes single-byte ANSI text as UTF-8, mapping each high byte to its code point and writing
 * one to three bytes for it.
 */
#include "platform/code_page.h"
#include "platform/font.h"
#include "platform/sdl/sdl_parts.h"

namespace platform::sdl {

std::string utf8_from_bytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up don't turn negative and pass for ASCII.
    for (unsigned char byte : text) {
        const char32_t c = byte < 0x80 ? byte : byte_to_unicode(ANSI_CHARSET, byte);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {  // the code pages stay inside the basic plane
            // For example, U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace platform::sdl
