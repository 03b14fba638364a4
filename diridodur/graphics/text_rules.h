#pragma once
// The library's shared rules for words and numbers written as text.

#include <cstdint>
#include <string>
#include <string_view>

namespace diridodur {

// Only the ASCII letters a-z change; every other byte stays.
std::string upper_ascii(std::string_view text);

// Keywords and names compare this way: upper-cased, whole text.
bool same_word(std::string_view a, std::string_view b);

// Leading blanks and tabs are skipped, then an optional sign, then "$" for base 16 or
// "%" for base 2, then digits. Anything else (trailing blanks too), an empty text or a
// value outside 32-bit signed gives 0.
std::int32_t text_to_integer(std::string_view text);

}  // namespace diridodur
