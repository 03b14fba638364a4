#pragma once
// The desktop's clipboard, through the display backend: on every system so far the
// clipboard belongs to the display (SDL's, or the Windows display's window).

#include <string>

namespace diridodur::platform {

// Puts the text (the library's 8-bit characters, cp1252) on the clipboard; false when
// the display has no clipboard or it refused the text.
bool set_clipboard_text(const std::string& text);

}  // namespace diridodur::platform
