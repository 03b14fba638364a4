// A code page's table from iconv.
#include "diridodur/platform/text/code_page_internal.h"

#include <iconv.h>

#include <cstddef>
#include <string>

namespace diridodur::platform {
namespace {

// One byte through the converter; a byte it rejects (or that needs more than one
// code point) is undefined.
char32_t convert_byte(iconv_t cd, std::uint8_t byte) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    char in_buf[1] = {static_cast<char>(byte)};
    unsigned char out_buf[4] = {};
    char* in = in_buf;
    char* out = reinterpret_cast<char*>(out_buf);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out_buf;
    if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) || in_left != 0 ||
        out_left != 0)
        return UNDEFINED_CHAR;
    const char32_t c = static_cast<char32_t>(out_buf[0]) | static_cast<char32_t>(out_buf[1]) << 8 |
                       static_cast<char32_t>(out_buf[2]) << 16 | static_cast<char32_t>(out_buf[3]) << 24;
    return c <= 0x10FFFF ? c : UNDEFINED_CHAR;
}

}  // namespace

void fill_code_page(std::uint32_t number, CodePage& table) {
    // Two spellings of the name, as converters differ.
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    for (const std::string& name : {"CP" + std::to_string(number), "WINDOWS-" + std::to_string(number)}) {
        cd = iconv_open("UTF-32LE", name.c_str());
        if (cd != reinterpret_cast<iconv_t>(-1)) break;
    }
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (int b = 0; b < 256; ++b) table[b] = b < 0x80 ? static_cast<char32_t>(b) : UNDEFINED_CHAR;
        return;
    }
    for (int b = 0; b < 256; ++b) table[b] = convert_byte(cd, static_cast<std::uint8_t>(b));
    iconv_close(cd);
}

}  // namespace diridodur::platform
