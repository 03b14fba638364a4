// The working folder, paths and the local time on Windows, through the wide-character
// calls: a folder name is converted from and to the library's code page.
#include "diridodur/platform/system/system.h"

#include <cctype>
#include <vector>

#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/win32/wide_text.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {

LocalTime local_time() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::string current_directory() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return ".";
    std::vector<wchar_t> buf(size + 1);
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
    if (n == 0 || n >= buf.size()) return ".";
    std::string library;
    // A folder whose name cannot be read or that the library's texts cannot hold: "."
    // names the same folder.
    if (!win32::wide_to_library(std::wstring(buf.data(), n), library)) return ".";
    return library;
}

bool set_current_directory(const std::string& path) {
    std::wstring wide;
    return win32::utf8_to_wide(native_path(path), wide) && SetCurrentDirectoryW(wide.c_str()) != 0;
}

bool is_absolute_path(const std::string& path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (!path.empty() && separator(path[0])) return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && separator(path[2]);
}

// Windows takes "/" and "\" alike; the desktop text is UTF-8 as everywhere.
std::string native_path(const std::string& path) { return to_desktop_text(path); }

}  // namespace diridodur::platform
