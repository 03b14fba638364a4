/*
 * Turns a display's reports into input state and posted window messages. Mouse reports go through
 * mouse_message, which relies on the position report_pointer_moved recorded last; keys and buttons
 * are first noted as changed, then posted with a KeyChange. When no window takes the message,
 * input_key_taken applies that change at once, so the key state does not lag behind.
 */
#include "diridodur/platform/window/desktop_input.h"

#include <algorithm>
#include <cstdint>

#include "diridodur/platform/window/file_drops.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform {
namespace {

struct ButtonMessages {
    int vk;
    std::uint32_t down, up;
};
constexpr ButtonMessages BUTTONS[] = {
    {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP},
    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
};

// False when no window takes the message.
bool mouse_message(std::uint32_t message, Hwnd over, KeyChange change = {}, std::uintptr_t wparam = 0) {
    // The position is kept in screen coordinates and posted relative to the window's client area:
    // pointer (110, 60) over a client origin of (100, 50) gives (10, 10).
    std::int32_t x = 0, y = 0;
    recorded_pointer(x, y);
    const Hwnd hwnd = over ? over : window_at(x, y);
    if (!is_window(hwnd)) return false;
    std::int32_t ox = 0, oy = 0;
    client_origin(hwnd, ox, oy);
    return post_input_message(hwnd, message, wparam, pack_point(x - ox, y - oy), change);
}

}  // namespace

std::intptr_t pack_point(std::int32_t x, std::int32_t y) {
    // Masking each half keeps a negative x from spilling into y: (-1, 2) packs as 0x0002FFFF.
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

void report_pointer_moved(std::int32_t x, std::int32_t y, Hwnd over) {
    input_pointer_moved(x, y);
    mouse_message(WM_MOUSEMOVE, over);
}

void report_button(int button, bool down, Hwnd over) {
    if (button < 1 || button > 3) return;
    const ButtonMessages& b = BUTTONS[button - 1];
    input_key_changed(b.vk, down);
    // The key state the program reads changes with the message; with no message, at once.
    if (!mouse_message(down ? b.down : b.up, over, KeyChange{b.vk, down})) input_key_taken(b.vk, down);
}

void report_wheel(std::int32_t delta, Hwnd over) {
    if (delta == 0) return;
    // A 16-bit turn, as the message carries it: more at once is no hand's.
    const auto turn = static_cast<std::int16_t>(std::clamp<std::int32_t>(delta, -INT16_MAX, INT16_MAX));
    // Going through 16 unsigned bits keeps a negative turn's sign out of the bits above the high
    // word: -120 becomes 0xFF880000.
    mouse_message(WM_MOUSEWHEEL, over, {}, static_cast<std::uintptr_t>(static_cast<std::uint16_t>(turn)) << 16);
}

void report_key(int vk, bool down, bool held) {
    input_key_changed(vk, held);
    const Hwnd focus = get_focus();
    const Hwnd target = focus ? focus : get_active_window();
    if (!target) {
        input_key_taken(vk, held);
        return;
    }
    // Alt and F10 are system keys, and so is any key while Alt is held.
    const bool system = vk == VK_MENU || vk == VK_F10 || reported_key_down(VK_MENU);
    // Alt's own release needs the test by vk, as its up state is already reported by now.
    const std::uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (!post_input_message(target, message, static_cast<std::uintptr_t>(vk), 0, KeyChange{vk, held}))
        input_key_taken(vk, held);
}

void report_close(Hwnd hwnd) {
    if (is_window(hwnd)) post_input_message(hwnd, WM_CLOSE, 0, 0);
}

bool report_close_all() {
    bool any = false;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (is_window(h)) {
            report_close(h);
            any = true;
        }
    return any;
}

void report_exposed(Hwnd hwnd) { invalidate(hwnd, false); }

void report_files_dropped(Hwnd hwnd, const std::vector<std::string>& desktop_paths) {
    if (!is_window(hwnd)) return;
    const Hdrop drop = store_drop(desktop_paths);
    // Without a posted message no window learns the handle, so the stored paths are released here.
    if (drop != 0 && !post_input_message(hwnd, WM_DROPFILES, drop, 0)) finish_drop(drop);
}

void report_activation(Hwnd hwnd, bool active) {
    // Losing activation clears the active window only if it is still this one, so a late report
    // cannot undo another window's activation.
    if (active) set_active_window(hwnd);
    else if (get_active_window() == hwnd) set_active_window(0);
}

}  // namespace diridodur::platform
