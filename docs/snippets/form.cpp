/*
 * Builds a small form of named objects, then polls their VALUE strings in a loop: each event pass
 * turns input into values, and a "4" on a button is a click to act on. Exit or a closed window
 * ends the loop.
 */
#include "docs/snippets/form.h"

#include <diridodur/diridodur.h>

namespace form {

using namespace diridodur;

int run() {
    open_main_window("Greeter", 300, 150, 0);
    reset_objects(0);
    load_skin("Slate");  // check boxes and picture buttons are drawn from the skin
    create_object("ask", "comment", "Your name:", "", "", "", 10, 14, 0, 0);
    create_object("name", "textbox", "", "", "", "", 110, 10, 290, 0);
    create_object("loud", "checkbox", "1", "", "", "", 10, 50, 0, 0);
    create_object("loud_text", "comment", "Shout", "", "", "", 30, 48, 0, 0);
    create_object("greet", "buttonc", "Greet", "", "", "", 10, 80, 0, 0);
    create_object("answer", "comment", "", "", "", "", 100, 84, 0, 0);
    create_object("exit", "buttonc", "Exit", "", "", "", 216, 118, 0, 0);
    draw_all_objects();
    while (object_value("exit") != "4" && main_window_open()) {
        run_event_pass();
        if (object_value("greet") == "4") {
            // Only the greeting changes case, the name stays as typed: "ada" gives "HELLO, ada!"
            // when ticked, and an empty name gives "Hello, !".
            const bool loud = object_value("loud") == "3";
            set_object_property("answer", "VALUE", (loud ? "HELLO, " : "Hello, ") + object_value("name") + "!", 0);
            // Blackens the strip around the answer first, so that no letters of a longer earlier
            // greeting remain.
            fill_rectangle(100, 80, 299, 104, make_color(0, 0, 0), make_color(0, 0, 0));
            draw_object_named("answer");
            set_object_property("greet", "VALUE", "1", 0);  // ready for the next click
            draw_object_named("greet");
        }
        read_key();
        wait_for_message(20);
    }
    close_main_window();
    return 0;
}

}  // namespace form
