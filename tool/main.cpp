// hueprobe: the desktop colour picker, on a real window.

#include <cstdio>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "tool/hueprobe.h"

int main() {
    std::string error;
    if (!platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return hueprobe::run();
}
