#pragma once
// The desktop's clipboard, as far as a program of the library writes it.

#include <string>

namespace diridodur {

// Puts the text (the library's 8-bit characters, Windows-1252) on the desktop's
// clipboard. False when the display has no clipboard or it refused the text.
bool copy_to_clipboard(const std::string& text);

}  // namespace diridodur
