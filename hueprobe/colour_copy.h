#pragma once
// Copying the colour to the desktop's clipboard: Ctrl+C copies the HTML read-out,
// Ctrl+Shift+C the decimal one, Ctrl+Alt+C the OpenGL one, and the swatch flashes a
// white frame so the user sees that something was copied.

#include <string>

namespace hueprobe {

// The read-out the last key press asks for: "HTML", "RGB", "OPENGL", or "" when it was
// no copy key. Forgets the press.
std::string requested_copy();

// Forgets the keys seen so far, so that only keys pressed from now on count.
void forget_copy_keys();

// Copies the VALUE of the read-out object to the clipboard and flashes the swatch;
// false (and no flash) when the clipboard took nothing.
bool copy_readout(const std::string& readout);

// A one-pixel white frame round the swatch's edge for FLASH_MS, then the swatch again.
void flash_swatch();
inline constexpr int FLASH_MS = 150;

}  // namespace hueprobe
