/*
 * Builds the text digit by digit, high half of each byte first.
 */
#include "diridodur/graphics/html_color.h"

namespace diridodur {

std::string html_color_text(std::int32_t r, std::int32_t g, std::int32_t b) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string s = "#";
    for (std::int32_t c : {r, g, b}) {
        // Narrowing wraps modulo 256: -1 gives FF and 256 gives 00.
        const auto low = static_cast<std::uint8_t>(c);
        s += DIGITS[low >> 4];
        s += DIGITS[low & 0xF];
    }
    return s;
}

}  // namespace diridodur
