// diridodur-gallery: the gallery on a real window.

#include <cstdio>
#include <string>

#include <diridodur/diridodur.h>
#include <diridodur/platform/display/desktop_display.h>

#include "gallery.h"

int main() {
    std::string error;
    if (!diridodur::platform::install_desktop_display(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Started from the source tree's resources folder, or installed: the skin and the
    // pointer files are found either way.
    if (!diridodur::enter_data_folder("diridodur-examples", "Resources"))
        std::fprintf(stderr, "diridodur-gallery: no Resources folder here nor in the installed data folder\n");
    return gallery::run();
}
