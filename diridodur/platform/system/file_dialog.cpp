/*
 * The title goes to the backend as desktop text, and the chosen name is converted back before it
 * is copied out. The caller's buffer is written only on success; when the backend gives no file,
 * its own error value stands.
 */
#include "diridodur/platform/system/file_dialog.h"

#include <cstring>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/system.h"

namespace diridodur::platform {

bool open_file_chooser(Hwnd, const std::string& title, char* buffer, std::size_t buffer_size, std::uint32_t& error) {
    error = 0;
    std::string chosen, path;
    if (!backend().open_file(to_desktop_text(title), chosen, error)) return false;
    error = 0;
    if (!from_desktop_text(chosen, path)) {
        // Passing the name on changed would open another file or none.
        message_box(0,
                    "The file name " + printable_library_text(chosen) +
                        " cannot be used: it has characters outside the Windows-1252 character set.",
                    title, MB_OK | MB_ICONEXCLAMATION);
        error = FNERR_INVALIDFILENAME;
        return false;
    }
    // The closing zero needs a place too: a 10-character path is refused by a buffer of 10 and
    // fits one of 11.
    if (buffer == nullptr || path.size() >= buffer_size) {
        error = FNERR_BUFFERTOOSMALL;
        return false;
    }
    std::memcpy(buffer, path.data(), path.size());
    buffer[path.size()] = '\0';
    return true;
}

}  // namespace diridodur::platform
