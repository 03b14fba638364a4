// The open-file chooser on the desktop: the chooser of sdl_file_request.cpp with a
// title alone.

#include <string>

#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/display/sdl/sdl_parts.h"

namespace diridodur::platform::sdl {

bool open_file(const std::string& title, std::string& path, std::uint32_t& error) {
    FileRequest request;
    request.title = title;
    return choose_file(request, path, error);
}

}  // namespace diridodur::platform::sdl
