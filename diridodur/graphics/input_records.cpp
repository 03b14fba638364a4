#include "diridodur/graphics/input_records.h"

#include <array>

#include "diridodur/graphics/input_records_internal.h"
#include "diridodur/graphics/message_pump.h"
#include "diridodur/graphics/message_pump_internal.h"  // an empty slot waits for one message
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"

namespace diridodur {
namespace {

struct InputRecords {
    std::array<std::int32_t, 3> slots{};  // left, middle, right
    // A press not yet read: its release and the pointer's moves do not overwrite it, so
    // a quick click whose release is handled before a reader looks is still a click.
    std::array<bool, 3> press_unread{};
    // Where each button was pressed, in the window's own pixels (its message's point).
    std::array<std::int32_t, 3> press_x{}, press_y{};
    std::int32_t last_key_code = 0;
    KeyPress last_press;
    std::array<std::int32_t, KEY_QUEUE> queued{};  // a ring: `waiting` presses from `first` on
    std::int32_t first = 0, waiting = 0;
    // The wheel's turn not yet taken, in the message's units (WHEEL_DELTA a notch): a
    // fine wheel's parts of a notch add up.
    std::int64_t wheel = 0;
    std::int32_t wheel_x = 0, wheel_y = 0;
};
InputRecords ir;

int slot_index(std::int32_t button) { return (button <= 0 || button >= 4) ? 0 : button - 1; }

// The modifiers as the desktop has them while this press is handled: a quick hand may
// let go of Ctrl before a program that polls gets round to looking.
KeyPress key_press(std::uintptr_t code) {
    using namespace diridodur::platform;
    return KeyPress{static_cast<std::int32_t>(code), get_key_state(VK_CONTROL) < 0, get_key_state(VK_SHIFT) < 0,
                    get_key_state(VK_MENU) < 0};
}

void queue_key(std::int32_t code) {
    if (ir.waiting == KEY_QUEUE) {
        ir.first = (ir.first + 1) % KEY_QUEUE;
        --ir.waiting;
    }
    ir.queued[static_cast<std::size_t>((ir.first + ir.waiting) % KEY_QUEUE)] = code;
    ++ir.waiting;
}

void record_press(std::size_t i, std::intptr_t lparam) {
    ir.slots[i] = BUTTON_DOWN;
    ir.press_unread[i] = true;
    // The message's point: two signed 16-bit halves, x below.
    ir.press_x[i] = static_cast<std::int16_t>(lparam & 0xFFFF);
    ir.press_y[i] = static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
}

void record_release(std::size_t i) {
    if (!ir.press_unread[i]) ir.slots[i] = BUTTON_UP;
}

}  // namespace

void record_input_message(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    using namespace diridodur::platform;
    switch (message) {
        case WM_SETCURSOR:
            for (std::size_t i = 0; i < ir.slots.size(); ++i)
                if (!ir.press_unread[i]) ir.slots[i] = POINTER_MOVED;
            break;
        case WM_KEYDOWN:
            ir.last_key_code = static_cast<std::int32_t>(wparam);
            ir.last_press = key_press(wparam);
            queue_key(ir.last_key_code);
            break;
        case WM_SYSKEYDOWN: ir.last_press = key_press(wparam); break;
        case WM_LBUTTONDOWN: record_press(0, lparam); break;
        case WM_LBUTTONUP: record_release(0); break;
        case WM_MBUTTONDOWN: record_press(1, lparam); break;
        case WM_MBUTTONUP: record_release(1); break;
        case WM_RBUTTONDOWN: record_press(2, lparam); break;
        case WM_RBUTTONUP: record_release(2); break;
        case WM_MOUSEWHEEL:
            ir.wheel += static_cast<std::int16_t>((wparam >> 16) & 0xFFFF);
            ir.wheel_x = static_cast<std::int16_t>(lparam & 0xFFFF);
            ir.wheel_y = static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
            break;
        default: break;
    }
}

WheelTurn take_wheel_turn() {
    using diridodur::platform::WHEEL_DELTA;
    const std::int64_t notches = ir.wheel / WHEEL_DELTA;  // a part of a notch waits for the rest
    ir.wheel -= notches * WHEEL_DELTA;
    return WheelTurn{static_cast<std::int32_t>(notches), ir.wheel_x, ir.wheel_y};
}

std::int32_t mouse_button_event(std::int32_t button) {
    const int i = slot_index(button);
    std::int32_t result = ir.slots[i];
    if (result == NO_EVENT) {
        message_pass();
        result = ir.slots[i];
    }
    ir.slots[i] = NO_EVENT;
    ir.press_unread[i] = false;
    return result;
}

void reset_mouse_events() {
    ir.slots.fill(NO_EVENT);
    ir.press_unread.fill(false);
}

bool press_waiting(std::int32_t button) { return ir.press_unread[static_cast<std::size_t>(slot_index(button))]; }

void last_press_position(std::int32_t button, std::int32_t& x, std::int32_t& y) {
    const auto i = static_cast<std::size_t>(slot_index(button));
    x = ir.press_x[i];
    y = ir.press_y[i];
}

std::int32_t last_key_code() { return ir.last_key_code; }
void set_last_key_code(std::int32_t code) {
    ir.last_key_code = code;
    ir.last_press = KeyPress{};
}
KeyPress last_key_press() { return ir.last_press; }

std::int32_t next_key_press() {
    if (ir.waiting == 0) return NO_EVENT;
    const std::int32_t code = ir.queued[static_cast<std::size_t>(ir.first)];
    ir.first = (ir.first + 1) % KEY_QUEUE;
    --ir.waiting;
    return code;
}

void clear_input_records() {
    ir.slots.fill(0);
    ir.press_unread.fill(false);
    ir.last_key_code = 0;
    ir.last_press = KeyPress{};
    ir.waiting = 0;
    ir.wheel = 0;
}

void reset_input_records() { ir = InputRecords{}; }

}  // namespace diridodur
