#include <diridodur/diridodur.h>
#include <diridodur/platform/display/desktop_display.h>

#include <cstdio>
#include <string>

int main() {
    using namespace diridodur;
    std::string error;
    if (!platform::install_desktop_display(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    open_main_window("Hello", 240, 100, 0);
    reset_objects(0);
    create_object("greeting", "comment", "Hello, world!", "", "", "", 20, 20, 0, 0);
    create_object("exit", "buttonc", "Exit", "", "", "", -1, 60, -1, 0);
    draw_all_objects();
    while (object_value("exit") != "4" && main_window_open()) {
        run_event_pass();       // the pointer and the buttons become object behaviour
        read_key();             // takes in the next thing the user did
        wait_for_message(20);   // rests until the user does something, 20 ms at most
    }
    close_main_window();
    return 0;
}
