#pragma once
// Inside the library, beside input_records.h: what the window procedure records with,
// and the resets. Not installed: programs see only the public header.

#include "diridodur/graphics/input_records.h"

namespace diridodur {

// Notes a message of the main window's procedure (mouse buttons, pointer, keys).
// `lparam` carries a mouse message's point in the window.
void record_input_message(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam = 0);

// Where the button's last press happened, in the main window's pixels: a click acts
// where it was made, wherever the pointer has gone since.
void last_press_position(std::int32_t button, std::int32_t& x, std::int32_t& y);
// Whether a press of the button waits unread; handles no message.
bool press_waiting(std::int32_t button);
// Every slot and the key code as when the window closed: 0.
void clear_input_records();

void reset_input_records();

}  // namespace diridodur
