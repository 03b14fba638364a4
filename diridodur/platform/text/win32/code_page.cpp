// A code page's table from the system's own converter.
#include "diridodur/platform/text/code_page_internal.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {
namespace {

// Windows fills the holes of its code pages with the C1 controls (1252) or with
// private-use characters (1253); neither is a character of the code page, so they
// count as undefined, as the code page's own definition has them.
char32_t convert_byte(UINT code_page, std::uint8_t byte) {
    const char in = static_cast<char>(byte);
    wchar_t out[2] = {};
    if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, &in, 1, out, 2) != 1) return UNDEFINED_CHAR;
    const char32_t c = out[0];
    if (byte >= 0x80 && ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF))) return UNDEFINED_CHAR;
    return c;
}

}  // namespace

void fill_code_page(std::uint32_t number, CodePage& table) {
    const bool known = IsValidCodePage(number) != 0;
    for (int b = 0; b < 256; ++b)
        table[b] = known ? convert_byte(number, static_cast<std::uint8_t>(b))
                         : (b < 0x80 ? static_cast<char32_t>(b) : UNDEFINED_CHAR);
}

}  // namespace diridodur::platform
