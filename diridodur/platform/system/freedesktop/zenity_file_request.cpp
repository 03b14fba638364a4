// Open and save choosers with a start folder and file kinds: the desktop's own chooser
// dialog, shown by zenity, started without a shell so that no text given to it can be
// read as a command, and run while the program's windows stay painted.

#include <string>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/system/freedesktop/desktop_services.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"

namespace diridodur::platform::freedesktop {
namespace {

std::vector<std::string> zenity_arguments(const FileRequest& r) {
    std::vector<std::string> a = {"zenity", "--file-selection", "--title",
                                  r.title.empty() ? std::string(r.save ? "Save" : "Open") : r.title};
    if (r.save) {
        a.push_back("--save");
        a.push_back("--confirm-overwrite");
    }
    // A folder with its separator is where the chooser starts; a name after it is the
    // name a save chooser suggests.
    if (!r.folder.empty() || !r.file_name.empty()) {
        std::string start = r.folder;
        if (!start.empty() && start.back() != '/') start += '/';
        a.push_back("--filename=" + start + r.file_name);
    }
    if (!r.patterns.empty()) {
        std::string filter = (r.filter_name.empty() ? std::string("Files") : r.filter_name) + " |";
        for (const std::string& p : r.patterns) filter += " " + p;
        a.push_back("--file-filter=" + filter);
        a.push_back("--file-filter=All files | *");
    }
    return a;
}

}  // namespace

bool choose_file(const FileRequest& request, std::string& path, std::uint32_t& error) {
    error = 0;
    // The program is ending: the chooser counts as cancelled.
    if (backend().end_requested()) return false;
    std::string answer;
    int code = 0;
    switch (run_dialog_program(zenity_arguments(request), answer, code)) {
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

}  // namespace diridodur::platform::freedesktop
