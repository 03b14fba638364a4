// diridodur-viewer: the picture viewer on a real window. A file named on the command
// line (as a desktop menu entry passes it) is shown first.

#include <cstdio>
#include <filesystem>
#include <string>

#include <diridodur/diridodur.h>
#ifdef _WIN32
#include <diridodur/platform/win32/win32_display.h>
namespace desktop = platform::win32;
#else
#include <diridodur/platform/sdl/sdl_backend.h>
namespace desktop = platform::sdl;
#endif

#include "viewer.h"

int main(int argc, char** argv) {
    std::string file;
    if (argc > 1) {
        // Made absolute before the data folder becomes the working directory.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(argv[1], ec);
        file = ec ? std::string(argv[1]) : absolute.string();
    }
    std::string error;
    if (!desktop::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    diridodur::enter_data_folder("diridodur-examples", "Resources");
    return viewer::run(file);
}
