#pragma once
// The desktop's own display, whichever system the program was built for: SDL2 on
// Linux (sdl/sdl_backend.h), the Windows display on Windows (win32/win32_display.h).
// Programs link the display library of their system (diridodur::sdl or
// diridodur::win32), which defines this.

#include <string>

namespace diridodur::platform {

// Makes the desktop's display the platform's backend. False when there is no desktop
// to show a window on; `error` then holds one line that starts with the program's name,
// says so and how to get one, ready to print as it is.
bool install_desktop_display(std::string& error);

}  // namespace diridodur::platform
