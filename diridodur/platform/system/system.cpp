/*
 * Answers dialogs, screen size, sleeping and the clock by asking the current display backend on
 * each call, so a newly installed backend takes effect at once. The boot mode and slow-machine
 * metrics come from the machine facts instead.
 */
#include "diridodur/platform/system/system.h"

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/system/machine_facts.h"

namespace diridodur::platform {

int message_box(Hwnd, const std::string& text, const std::string& caption, std::uint32_t style) {
    return backend().message_box(to_desktop_text(text), to_desktop_text(caption), style);
}

bool choose_font(LogFont& lf) { return backend().choose_font(lf); }

// The screen is measured whatever the index; borders are a fixed 1, and an index not listed gives
// 0.
std::int32_t get_system_metrics(int index) {
    std::int32_t w = 0, h = 0;
    backend().screen_size(w, h);
    switch (index) {
        case SM_CXSCREEN: return w;
        case SM_CYSCREEN: return h;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CLEANBOOT: return clean_boot();
        case SM_SLOWMACHINE: return slow_machine();
        default: return 0;
    }
}

void sleep_ms(std::uint32_t ms) {
    forget_pointer_query();  // the pointer may move while we sleep
    backend().sleep_ms(ms);
}

std::uint64_t tick_count() { return backend().now_ms(); }

}  // namespace diridodur::platform
