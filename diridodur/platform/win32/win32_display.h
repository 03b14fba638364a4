#pragma once
// The Windows desktop display. Windows programs of the library have no window of their
// own yet: install() reports that, in the one line a program prints when it has no
// display.

#include <string>

namespace platform::win32 {

// False when the program cannot show a window; `error` then holds one line that
// starts with the program's name, ready to print as it is.
bool install(std::string& error);

}  // namespace platform::win32
