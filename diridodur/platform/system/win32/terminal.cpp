#include "diridodur/platform/system/terminal.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {

// The process's console, if it has one, is let go; its standard handles go with it.
bool release_terminal() { return FreeConsole() != 0; }

}  // namespace diridodur::platform
