// The desktop's clipboard takes the library's 8-bit text as Unicode text.
#include <cstring>
#include <string>

#include "diridodur/platform/system/win32/wide_text.h"
#include "diridodur/platform/display/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::win32 {
namespace {

// Another program may hold the clipboard open for a moment.
bool open_clipboard() {
    for (int i = 0; i < 10; ++i) {
        if (OpenClipboard(dialog_owner())) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

bool set_clipboard_text(const std::string& text) {
    const std::wstring wide = library_to_wide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    void* p = GlobalLock(memory);
    if (!p) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(p, wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!open_clipboard()) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!taken) GlobalFree(memory);  // the clipboard owns it only once taken
    return taken;
}

}  // namespace diridodur::platform::win32
