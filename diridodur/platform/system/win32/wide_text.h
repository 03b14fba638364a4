#pragma once
// Text crossing into Windows' wide-character calls. The library's texts are Windows-1252
// bytes; the platform's desktop texts (backend interface) are UTF-8. A text that does
// not fit is refused, never garbled.

#include <string>

namespace diridodur::platform::win32 {

// Library text (Windows-1252) as UTF-16; every byte has a character.
std::wstring library_to_wide(const std::string& text);
// UTF-16 as library text; false, `text` unchanged, when a character has no byte.
bool wide_to_library(const std::wstring& wide, std::string& text);
// UTF-8 to UTF-16 and back; false on a malformed text.
bool utf8_to_wide(const std::string& text, std::wstring& wide);
std::string wide_to_utf8(const std::wstring& wide);

}  // namespace diridodur::platform::win32
