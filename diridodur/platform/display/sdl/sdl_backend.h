#pragma once
// The desktop display: real windows, mouse and keyboard through SDL2, drawn without
// GL by copying each window's framebuffer to its SDL window surface.

#include <string>

namespace diridodur::platform::sdl {

// A window closed from outside (the window manager's close button, another program
// destroying it, SIGINT or SIGTERM) becomes WM_CLOSE to that window. The library's
// window procedure then destroys it and asks to quit, so the program ends normally,
// with exit code 0, at its next wait; no wait blocks once no window is left.
//
// Opens the display and makes this the platform's backend. False when there is no
// display; `error` then holds one line that starts with the program's name, says so
// and how to get one, ready to print as it is.
bool install(std::string& error);

}  // namespace diridodur::platform::sdl
