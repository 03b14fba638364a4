// The real system services on Windows. A started program's show command went to the
// system with the program itself, and the Windows display shows the desktop's own
// choosers, so those entries keep their defaults.
#include "diridodur/platform/system/system_services.h"

#include "diridodur/platform/system/terminal.h"
#include "diridodur/platform/system/win32/desktop_services.h"

namespace diridodur::platform {

void install_system_services() {
    SystemServices s;
    s.exit_windows = win32::exit_windows;
    s.free_console = release_terminal;
    set_system_services(s);
}

}  // namespace diridodur::platform
