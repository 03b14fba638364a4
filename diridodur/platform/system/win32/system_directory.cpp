#include "diridodur/platform/system/system_directory.h"

#include "diridodur/platform/system/win32/wide_text.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {

// Windows' system folder (C:\Windows\system32), as library text; "." when its name
// does not fit the library's code page.
std::string system_directory() {
    wchar_t buf[MAX_PATH + 1] = {};
    const UINT n = GetSystemDirectoryW(buf, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return ".";
    std::string library;
    return win32::wide_to_library(std::wstring(buf, n), library) ? library : ".";
}

}  // namespace diridodur::platform
