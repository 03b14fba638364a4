// The gallery's main loop, in the style of any program on the library: build, then
// one event pass and one look at the objects at a time, until Exit or a closed window.

#include "gallery.h"

#include "gallery_parts.h"

namespace gallery {

using namespace diridodur;

int run() {
    build_gallery();
    while (object_value("EXIT") != "4" && main_window_open()) {
        run_event_pass();
        react_to_objects();
        // Rests until the next key or click, or a moment passes. The pass takes no
        // message while the pointer rests on empty space or on a comment; one left
        // waiting is handled here, or the loop would never rest again.
        if (wait_for_message(50)) pump_messages(1);
    }
    close_main_window();
    return 0;
}

}  // namespace gallery
