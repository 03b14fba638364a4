/*
 * Converts between Windows-1252, UTF-8 and UTF-16 with two calls to the system converter: the
 * first, without a buffer, gives the length, and the second fills a string of that length. Empty
 * texts are answered beforehand, because the converter treats a length of 0 as an error. The two
 * functions that return bool report failure; the other two return an empty string.
 */
#include "diridodur/platform/system/win32/wide_text.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::win32 {
namespace {

constexpr UINT LIBRARY_CODE_PAGE = 1252;

}  // namespace

std::wstring library_to_wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(LIBRARY_CODE_PAGE, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(LIBRARY_CODE_PAGE, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

bool wide_to_library(const std::wstring& wide, std::string& text) {
    if (wide.empty()) {
        text.clear();
        return true;
    }
    BOOL lossy = FALSE;
    const int size = static_cast<int>(wide.size());
    // No best fit: "ā" must be refused, not quietly become "a".
    const int n = WideCharToMultiByte(LIBRARY_CODE_PAGE, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr,
                                      &lossy);
    if (n <= 0 || lossy) return false;
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(LIBRARY_CODE_PAGE, WC_NO_BEST_FIT_CHARS, wide.data(), size, out.data(), n, nullptr, &lossy);
    if (lossy) return false;
    // The caller's text is replaced only here, after the last check, so each failure leaves it as
    // it was.
    text = std::move(out);
    return true;
}

bool utf8_to_wide(const std::string& text, std::wstring& wide) {
    // Unlike in wide_to_library, a failure leaves the result empty, not unchanged.
    wide.clear();
    if (text.empty()) return true;
    const int size = static_cast<int>(text.size());
    // With this flag a malformed sequence makes the call return 0; without it, U+FFFD would be put
    // in its place.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (n <= 0) return false;
    wide.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n);
    return true;
}

std::string wide_to_utf8(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace diridodur::platform::win32
