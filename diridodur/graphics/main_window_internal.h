#pragma once
// Inside the library, beside main_window.h: replacing the surface rectangle, the window
// procedure the window class is registered with, and the module's reset. Not installed:
// programs see only the public header.

#include "diridodur/graphics/main_window.h"

namespace diridodur {

// Replaces the surface rectangle (the window rectangle or the client rectangle).
void set_surface_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

std::intptr_t main_window_proc(platform::Hwnd window, std::uint32_t message, std::uintptr_t wparam,
                               std::intptr_t lparam);

void reset_main_window_state();

}  // namespace diridodur
