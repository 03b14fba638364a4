/*
 * Answers the program's questions about keys and pointer from one global record that the input
 * side fills. Each key has two states: a report changes the first at once, and the second follows
 * when the message carrying the change is taken. A pointer answer is fetched on demand and reused
 * until forget_pointer_query drops it, as a recorded or requested move also does.
 */
#include "diridodur/platform/window/input_state.h"

#include <algorithm>
#include <array>
#include <climits>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform {
namespace {

struct InputState {
    std::array<bool, 256> down{};        // as reported
    std::array<bool, 256> taken_down{};  // as of the messages taken
    std::array<bool, 256> pressed_since_query{};
    bool caps_toggled = false;
    std::int32_t pointer_x = 0, pointer_y = 0;
    bool pointer_asked = false;  // the answer below is still good
    std::int32_t asked_x = 0, asked_y = 0;
    Hwnd window_asked = 0;  // the window of the answer below, 0 for none still good
    std::int32_t window_x = 0, window_y = 0;
};
InputState input;

// Guards the key tables: a code outside 0 to 255 reads as up and is ignored when written.
bool valid_key(int vk) { return vk >= 0 && vk < 256; }

// A screen position relative to a window's origin, kept within 32 bits for a window
// placed far off the screen.
std::int32_t relative(std::int32_t v, std::int32_t origin) {
    // The difference is taken in 64 bits: 2000000000 - (-2000000000) is 4000000000, which becomes
    // 2147483647 instead of overflowing.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} - origin, INT32_MIN, INT32_MAX));
}

}  // namespace

void get_cursor_pos(std::int32_t& x, std::int32_t& y) {
    if (!input.pointer_asked) {
        backend().pointer_position(input.asked_x, input.asked_y);
        input.pointer_asked = true;
    }
    x = input.asked_x;
    y = input.asked_y;
}

void get_window_cursor_pos(Hwnd hwnd, std::int32_t& x, std::int32_t& y) {
    // 0 marks an empty cache, so a query for window 0 never counts as a hit.
    if (input.window_asked != hwnd || hwnd == 0) {
        if (!is_window(hwnd) || !backend().window_pointer_position(hwnd, input.window_x, input.window_y)) {
            std::int32_t ox = 0, oy = 0;
            // An unknown window has origin 0, 0, which leaves the screen position unchanged.
            client_origin(hwnd, ox, oy);
            std::int32_t sx = 0, sy = 0;
            get_cursor_pos(sx, sy);
            input.window_x = relative(sx, ox);
            input.window_y = relative(sy, oy);
        }
        input.window_asked = hwnd;
    }
    x = input.window_x;
    y = input.window_y;
}

void forget_pointer_query() {
    input.pointer_asked = false;
    input.window_asked = 0;
}

void set_cursor_pos(std::int32_t x, std::int32_t y) {
    forget_pointer_query();
    backend().warp_pointer(x, y);
}

std::int16_t get_key_state(int vk) {
    if (!valid_key(vk)) return 0;
    // 0x8000 turns into -32768 in the cast below; Caps Lock held down and switched on gives
    // 0x8001.
    std::uint16_t v = input.taken_down[vk] ? 0x8000 : 0;
    if (vk == VK_CAPITAL && input.caps_toggled) v |= 1;
    return static_cast<std::int16_t>(v);
}

std::int16_t get_async_key_state(int vk) {
    if (!valid_key(vk)) return 0;
    std::uint16_t v = input.down[vk] ? 0x8000 : 0;
    if (input.pressed_since_query[vk]) v |= 1;
    // Cleared for this key only. A key pressed and released between two calls gives 1, then 0.
    input.pressed_since_query[vk] = false;
    return static_cast<std::int16_t>(v);
}

std::string keyboard_layout_name() { return backend().keyboard_layout_name(); }

void input_key_changed(int vk, bool down) {
    if (!valid_key(vk)) return;
    // A release leaves this set, so a short tap still shows in the next query.
    if (down) input.pressed_since_query[vk] = true;
    input.down[vk] = down;
}

void input_key_taken(int vk, bool down) {
    if (valid_key(vk)) input.taken_down[vk] = down;
}

bool reported_key_down(int vk) { return valid_key(vk) && input.down[vk]; }

void input_caps_lock(bool toggled) { input.caps_toggled = toggled; }

void input_pointer_moved(std::int32_t x, std::int32_t y) {
    input.pointer_x = x;
    input.pointer_y = y;
    forget_pointer_query();
}

void recorded_pointer(std::int32_t& x, std::int32_t& y) {
    x = input.pointer_x;
    y = input.pointer_y;
}

void reset_input_state() { input = InputState{}; }

}  // namespace diridodur::platform
