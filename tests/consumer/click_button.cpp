// Opens a window on the headless display, creates a caption button, lets a scripted
// user click it and checks that the button's VALUE says it was clicked.
#include <diridodur/diridodur.h>
#include <diridodur/platform/display/headless/headless.h>

#include <cstdio>

int main() {
    namespace hl = diridodur::platform::headless;
    using namespace diridodur;
    hl::install(320, 200);
    if (!open_main_window("consumer", 320, 200, 0)) {
        std::puts("FAIL: no window");
        return 1;
    }
    clear_screen();
    reset_objects(0);
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    draw_all_objects();

    hl::move_pointer(20, 30);
    hl::wait_ms(50);
    hl::press_button(1);
    hl::wait_ms(150);
    hl::release_button(1);
    // The program's loop: an event pass, a look at the keyboard (which also takes in
    // what the user did) and a short rest per turn, until the button says it was
    // clicked (a second of virtual time at most).
    for (int turn = 0; turn < 50 && object_value("ok") != "4"; ++turn) {
        run_event_pass();
        read_key();
        sleep_ms(20);
    }

    const std::string value = object_value("ok");
    close_main_window();
    if (value != "4") {
        std::printf("FAIL: the clicked button's VALUE is \"%s\", not \"4\"\n", value.c_str());
        return 1;
    }
    std::puts("clicked");
    return 0;
}
