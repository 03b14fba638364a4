// The real system services on POSIX desktops: processes and the terminal are the
// system's own, power and the choosers go through the freedesktop programs.
#include "diridodur/platform/system/system_services.h"

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/system/freedesktop/desktop_services.h"
#include "diridodur/platform/system/terminal.h"

namespace diridodur::platform {
namespace {

// A program cannot be told how to show itself when it starts here: the display that
// can find its first window applies the show command to it.
void show_when_shown(const std::vector<std::string>&, std::int32_t show, std::int32_t pid) {
    if (pid > 0) backend().show_started_program(pid, show);
}

}  // namespace

void install_system_services() {
    SystemServices s;
    s.program_started = show_when_shown;
    s.exit_windows = freedesktop::exit_windows;
    s.free_console = release_terminal;
    s.choose_file = freedesktop::choose_file;
    s.choose_font = freedesktop::choose_font;
    set_system_services(s);
}

}  // namespace diridodur::platform
