// A small program for the started-programs test on the SDL backend: opens its window,
// starts the program named on the command line with the show word given, and keeps
// waiting (as a tool's main loop does) for `seconds` before it ends.
// Usage: sdl_run_probe <show word> <seconds> <program> [arguments...]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    using namespace diridodur;
    if (argc < 4) return 2;
    std::string error;
    if (!diridodur::platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!open_main_window("run probe", 100, 100, 0)) return 1;
    std::string command;
    for (int i = 3; i < argc; ++i) command += std::string(i > 3 ? " " : "") + "\"" + argv[i] + "\"";
    run_program(command, argv[1]);
    std::printf("started\n");
    std::fflush(stdout);
    for (int waited = 0; waited < std::atoi(argv[2]) * 1000; waited += 50) sleep_ms(50);
    close_main_window();
    return 0;
}
