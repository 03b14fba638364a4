/*
 * Folds ASCII letters, compares words with that folding, and parses integers strictly. The parser
 * gives 0 for whatever it rejects, so a caller cannot tell a rejected text from a written zero.
 */
#include "diridodur/graphics/text_rules.h"

namespace diridodur {

std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::int32_t text_to_integer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') base = 16, ++i;
    else if (i < text.size() && text[i] == '%') base = 2, ++i;
    if (i >= text.size()) return 0;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else return 0;
        if (digit >= base) return 0;
        value = value * base + digit;
        // One past INT32_MAX is let through because the sign is applied after the loop: 2147483648
        // is valid with a minus. Checking after each digit also keeps a long text from overflowing
        // the 64-bit value.
        if (value > std::int64_t{INT32_MAX} + 1) return 0;
    }
    if (negative) value = -value;
    // Without a minus, 2147483648 gets through the loop and is turned away here.
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace diridodur
