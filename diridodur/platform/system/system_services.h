#pragma once
// The seam between the platform and the system it runs on, beside the display seam
// (display/backend.h): what the system does for a program whatever shows its windows.
// The real services come from posix/ (with freedesktop/) or win32/, and a desktop
// display installs them; the headless display installs recording fakes instead, so no
// test reaches the real ones. Texts are the desktop's (UTF-8), as at the display seam.
//
// Every entry has a do-nothing default, so the platform calls them without checks and
// whoever installs services sets only what it has.

#include <cstdint>
#include <string>
#include <vector>

#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/text/font.h"

namespace diridodur::platform {

struct SystemServices {
    // A program was started (pid > 0) or could not be (pid 0), with the show command
    // (SW_*) asked for its first window. Default: nothing is recorded or applied.
    void (*program_started)(const std::vector<std::string>& argv, std::int32_t show, std::int32_t pid);
    // Asks the session to shut down or restart the computer (EWX_* flags). Default:
    // nothing is asked of the machine.
    void (*exit_windows)(std::uint32_t flags);
    // Gives up the process's terminal; false when it had none. Default: it has none.
    bool (*free_console)();
    // The desktop's choosers shown by other programs, for a display that has none of
    // its own (see Backend::choose_file): they answer as the display's would. Default:
    // every chooser is cancelled.
    bool (*choose_file)(const FileRequest& request, std::string& path, std::uint32_t& error);
    bool (*choose_font)(LogFont& lf);
    // The desktop's clipboard is the display's on every system so far (SDL's, the
    // Windows display's window): see Backend::set_clipboard_text.

    // All entries at their defaults.
    SystemServices();
};

// Entries left nullptr get their defaults.
void set_system_services(const SystemServices& services);
const SystemServices& system_services();

// Installs the real services of the system the program was built for. The desktop
// displays call it; tests never do.
void install_system_services();

}  // namespace diridodur::platform
