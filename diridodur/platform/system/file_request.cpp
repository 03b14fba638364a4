/*
 * Hands the request to the display backend's chooser and turns the chosen desktop text into a
 * path; `path` is assigned only after a choice.
 */
#include "diridodur/platform/system/file_request.h"

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/text/desktop_text.h"

namespace diridodur::platform {

bool request_file(const FileRequest& request, std::filesystem::path& path, std::uint32_t& error) {
    error = 0;
    std::string chosen;
    if (!backend().choose_file(request, chosen, error)) return false;
    error = 0;
    path = path_of_desktop_text(chosen);
    return true;
}

}  // namespace diridodur::platform
