// Message boxes are the desktop's own (MessageBoxW), owned by the program's active
// window: the desktop keeps that window painted and its input off while the box is up.
#include <string>

#include "diridodur/platform/system/win32/wide_text.h"
#include "diridodur/platform/display/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::win32 {

std::int32_t message_box(const std::string& text, const std::string& caption, std::uint32_t style) {
    // The program is ending: no new box, and no button pressed.
    if (end_requested()) return 0;
    std::wstring wide_text, wide_caption;
    utf8_to_wide(text, wide_text);
    utf8_to_wide(caption, wide_caption);
    // The style codes are the desktop's own.
    const int pressed = MessageBoxW(dialog_owner(), wide_text.c_str(), wide_caption.c_str(), style);
    dialog_ended();
    // 0: no box could be shown, and no button was pressed.
    return pressed;
}

}  // namespace diridodur::platform::win32
