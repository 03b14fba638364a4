#pragma once
// What the main window's procedure records of the user's input for the library's
// readers: one slot per mouse button and the code of the last key pressed.

#include <cstdint>

namespace diridodur {

// Mouse-button slot values.
inline constexpr std::int32_t BUTTON_DOWN = 1;
inline constexpr std::int32_t BUTTON_UP = 2;
inline constexpr std::int32_t NO_EVENT = 608265;
inline constexpr std::int32_t POINTER_MOVED = 6082650;

// The slot of button 1 (left), 2 (middle) or 3 (right; other numbers read the left
// slot). An empty slot (NO_EVENT) first waits for one message. The slot is emptied.
// A press not yet read stays BUTTON_DOWN through its release and later moves.
std::int32_t mouse_button_event(std::int32_t button);
void reset_mouse_events();

// The virtual-key code of the last key press; NO_EVENT once a reader took it.
std::int32_t last_key_code();
void set_last_key_code(std::int32_t code);

// The last key press the window saw, system keys (those pressed with Alt held)
// included, with the modifier keys as they were at that press. set_last_key_code
// forgets it too, so a reader that takes a key takes its whole press.
struct KeyPress {
    std::int32_t code = NO_EVENT;
    bool ctrl = false, shift = false, alt = false;
};
KeyPress last_key_press();

// Every key press the window saw, oldest first, for a program that reads keys between
// event passes: a pass dispatches several messages while the pointer rests on a button,
// and the last-key record keeps only the latest of them. The oldest taken here gives
// NO_EVENT when there is none. At most KEY_QUEUE presses wait; past that the oldest
// is dropped. Nothing else takes from this queue.
inline constexpr std::int32_t KEY_QUEUE = 64;
std::int32_t next_key_press();

// The mouse wheel's turns since the last call, in notches (positive: away from the
// user, as a viewer zooms in), and where the pointer was at the last of them, in the
// main window's pixels; 0 notches when it did not turn. Turns the other way cancel.
struct WheelTurn {
    std::int32_t notches = 0;
    std::int32_t x = 0, y = 0;
};
WheelTurn take_wheel_turn();

}  // namespace diridodur
