// Shutting down and restarting on the desktop: the login manager is asked through
// systemctl, started without a shell and not waited for. It may refuse (another user
// is logged in, a program holds an inhibitor, policy says no); that passes silently.
// Only the desktop displays install it (install_system_services); tests never do.

#include <string>
#include <vector>

#include "diridodur/platform/system/freedesktop/desktop_services.h"
#include "diridodur/platform/system/power.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform::freedesktop {

void exit_windows(std::uint32_t flags) {
    const char* verb = (flags & EWX_REBOOT) ? "reboot" : (flags & EWX_SHUTDOWN) ? "poweroff" : nullptr;
    if (!verb) return;  // logging off alone has no meaning for one program here
    start_program({"systemctl", verb}, SW_SHOWNORMAL);
}

}  // namespace diridodur::platform::freedesktop
