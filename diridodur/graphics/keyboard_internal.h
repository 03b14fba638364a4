#pragma once
// Inside the library, beside keyboard.h: storing the language as given, the closed-
// window test the key readers share, and the module's reset. Not installed: programs
// see only the public header.

#include "diridodur/graphics/keyboard.h"

namespace diridodur {

// Stores the text as it is (the line reader keeps "GREEK" and "ENGLISH" this way).
void store_keyboard_language(const std::string& text);

// True once the main window is gone: nothing can be typed any more, so the readers
// stop waiting and answer as if Escape had been pressed.
bool keyboard_closed();

void reset_keyboard_state();

}  // namespace diridodur
