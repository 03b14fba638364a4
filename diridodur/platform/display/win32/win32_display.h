#pragma once
// The Windows desktop display: real windows, mouse and keyboard through the window
// messages, each window's framebuffer copied to the screen with SetDIBitsToDevice; the
// desktop's own message boxes, file and font dialogs and clipboard.

#include <string>

namespace diridodur::platform::win32 {

// A window closed by the desktop (its close box, Alt+F4, the session ending, Ctrl+C
// in the program's console) becomes WM_CLOSE to that window; the library's window
// procedure then destroys it and asks to quit, so the program ends normally at its
// next wait.
//
// Makes this the platform's backend. False when the program cannot show a window;
// `error` then holds one line that starts with the program's name, says so and how to
// get a desktop, ready to print as it is.
bool install(std::string& error);

}  // namespace diridodur::platform::win32
