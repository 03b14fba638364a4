#pragma once
// Inside the library, beside input_records.h: what the window procedure records with,
// and the resets. Not installed: programs see only the public header.

#include "diridodur/graphics/input_records.h"

namespace diridodur {

// Notes a message of the main window's procedure (mouse buttons, pointer, keys).
void record_input_message(std::uint32_t message, std::uintptr_t wparam);
// Every slot and the key code as when the window closed: 0.
void clear_input_records();

void reset_input_records();

}  // namespace diridodur
