// The open-file chooser on the desktop: the desktop's own chooser dialog, shown by
// zenity, started without a shell so the title cannot be read as a command.

#include <string>
#include <vector>

#include "diridodur/platform/file_dialog.h"
#include "diridodur/platform/sdl/sdl_parts.h"

namespace platform::sdl {

bool open_file(const std::string& title, std::string& path, std::uint32_t& error) {
    error = 0;
    // The program is ending: the chooser counts as cancelled.
    if (end_requested()) return false;
    const std::vector<std::string> argv = {"zenity", "--file-selection", "--title",
                                           title.empty() ? std::string("Open") : title};
    std::string answer;
    int code = 0;
    switch (run_dialog_program(argv, answer, code)) {
        case DialogRun::ended: break;
        case DialogRun::program_ending: return false;
        case DialogRun::not_started:  // no chooser on this desktop
        case DialogRun::failed: error = CDERR_INITIALIZATION; return false;
    }
    switch (code) {
        case 0:
            while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
            path = answer;
            return !path.empty();
        case 1: return false;  // cancelled
        default: error = CDERR_INITIALIZATION; return false;
    }
}

}  // namespace platform::sdl
