/*
 * Turns down every request for a display: install() returns false and fills `error` with one
 * printable line that opens with the name of the running executable.
 */
#include "diridodur/platform/win32/win32_display.h"

#include "diridodur/platform/win32/wide_text.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

namespace platform::win32 {
namespace {

// The program's file name without folder and extension, as Linux programs name themselves.
std::string program_name() {
    wchar_t buf[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH + 1);
    // A path too long for the buffer comes back cut, with n equal to MAX_PATH + 1; it is dropped
    // whole, and the name becomes "program".
    std::wstring path(buf, n <= MAX_PATH ? n : 0);
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
    const std::size_t dot = path.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0) path.erase(dot);
    const std::string name = wide_to_utf8(path);
    return name.empty() ? "program" : name;
}

}  // namespace

bool install(std::string& error) {
    error = program_name() + ": no display found (the Windows display is not built yet)";
    return false;
}

}  // namespace platform::win32
