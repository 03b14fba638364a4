// A program on the SDL backend with one drawn button and the event pass, as a tool
// built on the library runs: for the test of the pointer in a folder without pointer
// files. Prints "ready" once the button is on the screen, "hover <name>" whenever the
// object under the pointer changes, and ends with exit code 0 when the button is
// clicked.
// Usage: sdl_pointer_probe (in the folder to take as the base directory)

#include <cstdio>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/sdl/sdl_backend.h"

int main() {
    using namespace diridodur;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    if (!diridodur::platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!open_main_window("pointer probe", 200, 300, 0)) return 3;
    reset_objects(0);
    clear_screen();
    create_object("ok", "buttonc", "OK", "", "", "", 40, 60, 0, 0);
    draw_all_objects();
    diridodur::sleep_ms(0);  // presents what changed
    std::printf("ready\n");
    std::string shown;
    while (object_value("ok") != "4" && main_window_open()) {
        run_event_pass();
        if (hover_name() != shown) {
            shown = hover_name();
            std::printf("hover %s\n", shown.empty() ? "-" : shown.c_str());
        }
        diridodur::sleep_ms(20);
    }
    if (main_window_open()) close_main_window();
    return 0;
}
