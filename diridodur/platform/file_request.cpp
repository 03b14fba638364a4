/*
 * Asks the backend for a file and returns its name as library text, refusing a name that this text
 * cannot hold.
 */
#include "diridodur/platform/file_request.h"

#include "diridodur/platform/backend.h"
#include "diridodur/platform/desktop_text.h"
#include "diridodur/platform/file_dialog.h"
#include "diridodur/platform/system.h"

namespace platform {

bool request_file(const FileRequest& request, std::string& path, std::uint32_t& error) {
    error = 0;
    // Kept apart from path, which stays as the caller left it when the backend answers false.
    std::string chosen;
    if (!backend().choose_file(request, chosen, error)) return false;
    // Success reports 0, whatever code the backend left.
    error = 0;
    if (!from_desktop_text(chosen, path)) {
        // Passing the name on changed would open or write another file.
        message_box(0,
                    "The file name " + printable_library_text(chosen) +
                        " cannot be used: it has characters outside the Windows-1252 character set.",
                    request.title, MB_OK | MB_ICONEXCLAMATION);
        error = FNERR_INVALIDFILENAME;
        path.clear();
        return false;
    }
    return true;
}

}  // namespace platform
