#include "platform/file_dialog.h"

#include <cstring>

#include "platform/backend.h"

namespace platform {

bool open_file_chooser(Hwnd, const std::string& title, char* buffer, std::size_t buffer_size, std::uint32_t& error) {
    error = 0;
    std::string path;
    // A backend without a chooser behaves as if the user cancelled.
    if (!backend().open_file(title, path, error)) return false;
    error = 0;
    if (buffer == nullptr || path.size() >= buffer_size) {
        error = FNERR_BUFFERTOOSMALL;
        return false;
    }
    std::memcpy(buffer, path.data(), path.size());
    buffer[path.size()] = '\0';
    return true;
}

}  // namespace platform
