// hueprobe: the desktop colour picker, on a real window.

#include <cstdio>
#include <string>

#include "diridodur/graphics/data_folder.h"
#include "diridodur/platform/display/desktop_display.h"
#include "hueprobe/hueprobe.h"

int main() {
    std::string error;
    if (!diridodur::platform::install_desktop_display(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Started from a menu or from any folder, the installed program reads its palette
    // and pointers from <prefix>/share/hueprobe; from the resource folder it stays there.
    diridodur::enter_data_folder("hueprobe", "palette.bmp");
    return hueprobe::run();
}
