// hueprobe: the desktop colour picker, on a real window.

#include <cstdio>
#include <string>

#include "diridodur/graphics/data_folder.h"
#ifdef _WIN32
#include "diridodur/platform/win32/win32_display.h"
namespace desktop = platform::win32;
#else
#include "diridodur/platform/sdl/sdl_backend.h"
namespace desktop = platform::sdl;
#endif
#include "hueprobe/hueprobe.h"

int main() {
    std::string error;
    if (!desktop::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Started from a menu or from any folder, the installed program reads its palette
    // and pointers from <prefix>/share/hueprobe; from the resource folder it stays there.
    diridodur::enter_data_folder("hueprobe", "palette.bmp");
    return hueprobe::run();
}
