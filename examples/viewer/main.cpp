// diridodur-viewer: the picture viewer on a real window. A file named on the command
// line (as a desktop menu entry passes it) is shown first.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <diridodur/diridodur.h>
#include <diridodur/platform/display/desktop_display.h>

#include "viewer.h"

int main(int argc, char** argv) {
    std::string file;
    const std::vector<std::string> args = diridodur::program_arguments(argc, argv);
    if (!args.empty()) {
        // Made absolute before the data folder becomes the working directory; the
        // argument is UTF-8, which the path is told, so no character is lost on Windows.
        std::error_code ec;
        const std::u8string given(args[0].begin(), args[0].end());
        const std::u8string absolute = std::filesystem::absolute(std::filesystem::path(given), ec).u8string();
        file = ec ? args[0] : std::string(absolute.begin(), absolute.end());
    }
    std::string error;
    if (!diridodur::platform::install_desktop_display(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    diridodur::enter_data_folder("diridodur-examples", "Resources");
    return viewer::run(file);
}
