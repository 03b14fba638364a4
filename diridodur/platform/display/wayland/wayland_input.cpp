// The seat: the pointer and the keyboard, reported to the desktop's input rules as
// the other displays report theirs. Positions are the library's own: a surface's
// coordinates are its window's client coordinates, placed at the window's recorded
// origin (Wayland tells no client where its windows are on the screen).

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>

#include "diridodur/platform/display/wayland/wayland_keys.h"
#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/system/posix/clocks.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"  // the wheel's notch

namespace diridodur::platform::wayland {
namespace {

// ---- pointer --------------------------------------------------------------------------

void pointer_at(Hwnd hwnd, wl_fixed_t sx, wl_fixed_t sy) {
    // wl_fixed_t counts in 1/256 of a surface unit, so the fraction is dropped here before
    // to_library turns the whole number into library pixels. The state keeps client coordinates,
    // while the input rules get them with the window's origin added.
    WaylandState& s = state();
    s.pointer_x = to_library(wl_fixed_to_int(sx));
    s.pointer_y = to_library(wl_fixed_to_int(sy));
    std::int32_t ox = 0, oy = 0;
    client_origin(hwnd, ox, oy);
    input_pointer_moved(ox + s.pointer_x, oy + s.pointer_y);
}

void pointer_enter(void*, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t sx, wl_fixed_t sy) {
    WaylandState& s = state();
    // The protocol wants the serial of the latest enter with each change of the pointer's image.
    // apply_cursor takes no arguments, so the serial must be in the state before it is called.
    s.pointer_enter_serial = serial;
    s.pointer_window = hwnd_of_surface(surface);
    apply_cursor();
    if (!s.pointer_window || !is_window(s.pointer_window)) return;
    pointer_at(s.pointer_window, sx, sy);
    std::int32_t x = 0, y = 0;
    recorded_pointer(x, y);
    report_pointer_moved(x, y, s.pointer_window);
    s.input_reported = true;
}

// With the window at 0, motion, button and wheel events return at their first checks until the
// next enter.
void pointer_leave(void*, wl_pointer*, std::uint32_t, wl_surface*) { state().pointer_window = 0; }

// A key or button let go while a dialog had the input is up for the program too (else
// it would stay down for ever); presses and motion were the dialog's.
void let_go_beside_dialog(int vk, bool held) {
    // This bypasses report_key and report_button and leaves input_reported as it was.
    input_key_changed(vk, held);
    input_key_taken(vk, held);
}

void pointer_motion(void*, wl_pointer*, std::uint32_t, wl_fixed_t sx, wl_fixed_t sy) {
    WaylandState& s = state();
    // The test comes before pointer_at, so motion beside a dialog leaves pointer_x and pointer_y
    // at their old values too.
    if (!s.pointer_window || !is_window(s.pointer_window) || s.beside_dialog) return;
    pointer_at(s.pointer_window, sx, sy);
    std::int32_t x = 0, y = 0;
    recorded_pointer(x, y);
    report_pointer_moved(x, y, s.pointer_window);
    s.input_reported = true;
}

void pointer_button(void*, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                    std::uint32_t pressed) {
    WaylandState& s = state();
    // Left, middle, right as the desktop numbers them; side buttons do nothing.
    const int number = button == BTN_LEFT ? 1 : button == BTN_MIDDLE ? 2 : button == BTN_RIGHT ? 3 : 0;
    if (number == 0 || !s.pointer_window || !is_window(s.pointer_window)) return;
    // Kept even when the event is dropped for a dialog just below. A button numbered 0 has already
    // returned, so its serial is not kept.
    s.last_input_serial = serial;
    if (s.beside_dialog) {
        // In the order of the numbers above: BTN_RIGHT is number 3 and takes entry 2, VK_RBUTTON.
        constexpr int BUTTON_KEYS[] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
        if (pressed != WL_POINTER_BUTTON_STATE_PRESSED) let_go_beside_dialog(BUTTON_KEYS[number - 1], false);
        return;
    }
    report_button(number, pressed == WL_POINTER_BUTTON_STATE_PRESSED, s.pointer_window);
    s.input_reported = true;
}

// The vertical wheel; compositors move 10 surface pixels a notch, positive towards the
// user.
void pointer_axis(void*, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
    WaylandState& s = state();
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || s.beside_dialog || !s.pointer_window || !is_window(s.pointer_window))
        return;
    // Multiplying before dividing keeps parts of a notch: with a WHEEL_DELTA of 120, a value of 10
    // gives -120 and one of 15 gives -180. The sign turns because the library counts movement away
    // from the user as positive.
    report_wheel(-wl_fixed_to_int(value) * WHEEL_DELTA / 10, s.pointer_window);
    s.input_reported = true;
}
// libwayland aborts the program when an event meets a null listener entry, so events of no use
// here still need an empty function.
void pointer_frame(void*, wl_pointer*) {}
void pointer_axis_source(void*, wl_pointer*, std::uint32_t) {}
void pointer_axis_stop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void pointer_axis_discrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

const wl_pointer_listener POINTER_LISTENER = {pointer_enter,       pointer_leave,     pointer_motion,
                                              pointer_button,      pointer_axis,      pointer_frame,
                                              pointer_axis_source, pointer_axis_stop, pointer_axis_discrete,
                                              nullptr};  // high-resolution wheel: version 8, not asked for

// ---- keyboard -------------------------------------------------------------------------

void keyboard_keymap(void*, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
    WaylandState& s = state();
    // The descriptor is ours from the moment the event arrives, so each way out of this function
    // has to close it.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    // The mapping outlives the descriptor, which can therefore be closed at once whether mmap
    // worked or not. From version 7 of the keyboard interface the mapping has to be private.
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return;
    // A text still here was never compiled, as compile_keymap unmaps it and sets the pointer to
    // null. The newer keymap replaces it.
    if (s.keymap_text) munmap(const_cast<char*>(s.keymap_text), s.keymap_size);
    s.keymap_text = static_cast<const char*>(map);
    s.keymap_size = size;
}

// Compiles the keymap last sent, if it is not yet; before any use of the keyboard's state.
void compile_keymap() {
    WaylandState& s = state();
    // No text means nothing new has come since the last call, so handlers can call this on each
    // event at little cost.
    if (!s.keymap_text) return;
    if (!s.xkb) s.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // The size sent may count a closing NUL, which is not part of the text; strnlen stops before
    // it and never reads past the mapping.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(s.xkb, s.keymap_text, strnlen(s.keymap_text, s.keymap_size),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The text goes even when compiling failed, so a bad keymap is tried once and the previous
    // keymap and state stay in use.
    munmap(const_cast<char*>(s.keymap_text), s.keymap_size);
    s.keymap_text = nullptr;
    if (!keymap) return;
    xkb_state* kstate = xkb_state_new(keymap);
    if (!kstate) {
        xkb_keymap_unref(keymap);
        return;
    }
    // The old pair is given up only now that both new objects exist. The new state has no
    // modifiers set until keyboard_modifiers fills it in.
    if (s.xkb_state_now) xkb_state_unref(s.xkb_state_now);
    if (s.keymap) xkb_keymap_unref(s.keymap);
    s.keymap = keymap;
    s.xkb_state_now = kstate;
}

bool mod_locked(const char* name) {
    xkb_state* k = state().xkb_state_now;
    // xkb answers -1 for a modifier the keymap does not have; comparing with 0 makes that false,
    // as is the case with no state yet.
    return k && xkb_state_mod_name_is_active(k, name, XKB_STATE_MODS_LOCKED) > 0;
}

// The list of keys already down is not used: they are not reported as pressed, and held modifiers
// are picked up by follow_modifiers.
void keyboard_enter(void*, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
    WaylandState& s = state();
    compile_keymap();
    s.keyboard_window = hwnd_of_surface(surface);
    if (!s.keyboard_window || !is_window(s.keyboard_window)) return;
    input_caps_lock(mod_locked(XKB_MOD_NAME_CAPS));
    // A window that is already the active one gets no second activation.
    if (get_active_window() == s.keyboard_window) return;
    report_activation(s.keyboard_window, true);
    s.input_reported = true;
}

void keyboard_leave(void*, wl_keyboard*, std::uint32_t, wl_surface* surface) {
    WaylandState& s = state();
    // The release of a held key no longer comes to us after this event, so without this line it
    // would repeat for ever.
    s.repeat_key = 0;
    const Hwnd hwnd = hwnd_of_surface(surface);
    s.keyboard_window = 0;
    // If the program has meanwhile made another window active, that one must not lose its
    // activation because this one lost the keyboard.
    if (!hwnd || !is_window(hwnd) || get_active_window() != hwnd) return;
    report_activation(hwnd, false);
    s.input_reported = true;
}

// The layout's own symbol for the key, whatever modifiers are held: the letter keys
// are the same virtual key with Shift as without.
std::uint32_t base_symbol(std::uint32_t code) {
    WaylandState& s = state();
    if (!s.keymap || !s.xkb_state_now) return 0;
    // xkb key codes are evdev codes plus 8: KEY_A is 30 here and 38 there.
    const xkb_keycode_t key = code + 8;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(s.xkb_state_now, key);
    const xkb_keysym_t* syms = nullptr;
    // Level 0 is the key without modifiers. A result of 0 sends virtual_key on to the key's place
    // on the keyboard.
    if (xkb_keymap_key_get_syms_by_level(s.keymap, key, layout, 0, &syms) < 1) return 0;
    return syms[0];
}

// Whether the virtual key counts as down after this event (both sides of a modifier).
bool key_held(int vk, std::uint32_t code, bool down) {
    // The index picks the entry of modifier_sides and must match the order of MODIFIERS in
    // follow_modifiers.
    const int index = vk == VK_SHIFT ? 0 : vk == VK_CONTROL ? 1 : vk == VK_MENU ? 2 : -1;
    if (index < 0) return down;
    const bool right = code == KEY_RIGHTSHIFT || code == KEY_RIGHTCTRL || code == KEY_RIGHTALT;
    const std::uint8_t side = right ? 2 : 1;
    std::uint8_t& sides = state().modifier_sides[static_cast<std::size_t>(index)];
    // Left Shift down gives 1, right Shift down as well gives 3, left up leaves 2 and Shift is
    // still held; only right up gives 0 and lets it go.
    sides = down ? static_cast<std::uint8_t>(sides | side) : static_cast<std::uint8_t>(sides & ~side);
    return sides != 0;
}

// Without a compiled keymap the symbol is 0 and Num Lock counts as off, so callers compile first.
int key_code(std::uint32_t code) { return virtual_key(code, base_symbol(code), mod_locked(XKB_MOD_NAME_NUM)); }

void keyboard_key(void*, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t code,
                  std::uint32_t key_state) {
    WaylandState& s = state();
    const bool down = key_state == WL_KEYBOARD_KEY_STATE_PRESSED;
    s.last_input_serial = serial;
    compile_keymap();
    const int vk = key_code(code);
    // The last repeating key pressed takes over: with A held, pressing B repeats B, and letting A
    // go does not stop it. A key that does not repeat, such as Shift, leaves the running repeat
    // alone. A rate of 0 means no repeat.
    if (down && s.keymap && xkb_keymap_key_repeats(s.keymap, code + 8) && s.repeat_rate > 0) {
        s.repeat_key = code;
        s.repeat_next_ms = posix::monotonic_ms() + static_cast<std::uint64_t>(s.repeat_delay_ms);
    } else if (!down && s.repeat_key == code) {
        s.repeat_key = 0;
    }
    if (vk == 0) return;
    if (s.beside_dialog) {
        if (!down) let_go_beside_dialog(vk, key_held(vk, code, false));
        else key_held(vk, code, true);
        return;
    }
    report_key(vk, down, key_held(vk, code, down));
    s.input_reported = true;
}

// A modifier the compositor says is held without a key of ours down (held when our
// window got the keyboard, or pressed by a program that types) goes down as if its key
// had; one it says is no longer held goes up.
void follow_modifiers() {
    WaylandState& s = state();
    struct Modifier {
        const char* name;
        int vk;
    };
    constexpr Modifier MODIFIERS[] = {{XKB_MOD_NAME_SHIFT, VK_SHIFT}, {XKB_MOD_NAME_CTRL, VK_CONTROL},
                                      {XKB_MOD_NAME_ALT, VK_MENU}};
    // A bit apart from left (1) and right (2), as the compositor does not say which side is held.
    // If the left key is then pressed and let go, the entry goes from 4 to 5 and back to 4, and
    // Shift stays held until a modifiers event clears it.
    constexpr std::uint8_t BY_STATE = 4;
    for (std::size_t i = 0; i < std::size(MODIFIERS); ++i) {
        // Only modifiers physically held count, not latched or locked ones. The caller has made
        // sure that there is a state.
        const bool active =
            xkb_state_mod_name_is_active(s.xkb_state_now, MODIFIERS[i].name, XKB_STATE_MODS_DEPRESSED) > 0;
        std::uint8_t& sides = s.modifier_sides[i];
        // After an ordinary press keyboard_key has already set the side, so the two agree and
        // nothing is reported twice.
        if (active == (sides != 0)) continue;
        sides = active ? BY_STATE : 0;
        if (!s.keyboard_window) continue;
        if (s.beside_dialog) {
            if (!active) let_go_beside_dialog(MODIFIERS[i].vk, false);
            continue;
        }
        report_key(MODIFIERS[i].vk, active, active);
        s.input_reported = true;
    }
}

void keyboard_modifiers(void*, wl_keyboard*, std::uint32_t serial, std::uint32_t depressed, std::uint32_t latched,
                        std::uint32_t locked, std::uint32_t group) {
    WaylandState& s = state();
    compile_keymap();
    if (!s.xkb_state_now) return;
    s.last_input_serial = serial;
    // The masks must go in before the two calls below, which read them back from the state.
    // Wayland sends one layout number, passed here as the locked layout with the other two at 0.
    xkb_state_update_mask(s.xkb_state_now, depressed, latched, locked, 0, 0, group);
    input_caps_lock(mod_locked(XKB_MOD_NAME_CAPS));
    follow_modifiers();
}

// The rate is in repeats per second and the delay in milliseconds.
void keyboard_repeat_info(void*, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
    state().repeat_rate = rate;
    state().repeat_delay_ms = delay;
}

const wl_keyboard_listener KEYBOARD_LISTENER = {keyboard_keymap, keyboard_enter,     keyboard_leave,
                                                keyboard_key,    keyboard_modifiers, keyboard_repeat_info};

// ---- the seat -------------------------------------------------------------------------

void seat_capabilities(void*, wl_seat* seat, std::uint32_t caps) {
    WaylandState& s = state();
    const bool has_pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool has_keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    // This event comes again whenever the seat changes, so the stored pointer decides: a device is
    // fetched once when gained and released once when lost.
    if (has_pointer && !s.pointer) {
        s.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(s.pointer, &POINTER_LISTENER, nullptr);
    } else if (!has_pointer && s.pointer) {
        wl_pointer_release(s.pointer);
        s.pointer = nullptr;
    }
    if (has_keyboard && !s.keyboard) {
        s.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(s.keyboard, &KEYBOARD_LISTENER, nullptr);
    } else if (!has_keyboard && s.keyboard) {
        wl_keyboard_release(s.keyboard);
        s.keyboard = nullptr;
    }
}

void seat_name(void*, wl_seat*, const char*) {}

const wl_seat_listener SEAT_LISTENER = {seat_capabilities, seat_name};

}  // namespace

void watch_seat(wl_seat* seat) { wl_seat_add_listener(seat, &SEAT_LISTENER, nullptr); }

int repeat_keys() {
    WaylandState& s = state();
    if (s.repeat_key == 0 || s.repeat_rate <= 0) return -1;
    // The key is kept, so if it is still held when the dialog goes, the repeat carries on.
    if (s.beside_dialog) return -1;
    const std::uint64_t now = posix::monotonic_ms();
    if (now < s.repeat_next_ms) return static_cast<int>(s.repeat_next_ms - now);
    // Worked out afresh each time, so a change of layout or Num Lock shows in the next repeat.
    const int vk = key_code(s.repeat_key);
    if (vk != 0) {
        report_key(vk, true, true);
        s.input_reported = true;
    }
    // A rate of 25 gives 40 ms. Above 1000 the division gives 0, which is raised to 1 so that the
    // caller is not told to wait no time at all.
    const std::uint64_t interval = std::max<std::uint64_t>(1, 1000u / static_cast<std::uint64_t>(s.repeat_rate));
    // Counted from now and not from the time that was due: a program that comes 200 ms late gets
    // one repeat, not a burst of them.
    s.repeat_next_ms = now + interval;
    return static_cast<int>(interval);
}

}  // namespace diridodur::platform::wayland
