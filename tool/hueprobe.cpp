#include "tool/hueprobe.h"

#include "diridodur.h"

namespace hueprobe {

int run() {
    using namespace diridodur;
    open_main_window("Hueprobe 0.01", 200, 300, 0);
    clear_screen();
    move_text_to(0, screen_height() / 2 - 8);
    write_centered("Hueprobe 0.01");
    // Until the tool's objects exist it only shows its title and waits to be closed;
    // the platform ends the program once the window is gone.
    for (;;) pump_messages(1);
}

}  // namespace hueprobe
