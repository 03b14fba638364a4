// hueprobe: the desktop colour picker, on a real window.

#include <cstdio>
#include <string>

#include "diridodur/graphics/command_line.h"
#include "diridodur/graphics/data_folder.h"
#include "diridodur/platform/display/desktop_display.h"
#include "hueprobe/command_options.h"
#include "hueprobe/hueprobe.h"

int main(int argc, char** argv) {
    hueprobe::Options options;
    std::string refused;
    switch (hueprobe::parse_options(diridodur::program_arguments(argc, argv), options, refused)) {
    case hueprobe::Parsed::help:
        std::fputs(hueprobe::USAGE, stdout);
        return 0;
    case hueprobe::Parsed::refused:
        std::fprintf(stderr, "hueprobe: unknown option %s\n%s", refused.c_str(), hueprobe::USAGE);
        return 2;
    case hueprobe::Parsed::run:
        break;
    }
    std::string error;
    if (!diridodur::platform::install_desktop_display(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Started from a menu or from any folder, the installed program reads its palette
    // and pointers from <prefix>/share/hueprobe; from the resource folder it stays there.
    diridodur::enter_data_folder("hueprobe", "palette.bmp");
    return hueprobe::run_with(options);
}
