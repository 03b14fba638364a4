#pragma once
// Texts coming from the desktop (UTF-8) as the library's 8-bit texts (cp1252).

#include <string>
#include <string_view>

namespace platform {

// False, and `bytes` untouched, when `utf8` is not valid UTF-8 or holds a character
// that cp1252 does not have: such a text is refused rather than garbled.
bool bytes_from_utf8(std::string_view utf8, std::string& bytes);

}  // namespace platform
