#pragma once
// The one main window, its drawing surface, the input records its window procedure
// keeps (mouse-button slots, last key code), and the thin pointer, message and sleep
// operations the rest of the library polls with.

#include <cstdint>
#include <string>

#include "platform/handles.h"

namespace diridodur {

using Color = std::uint32_t;

// Mouse-button slot values.
inline constexpr std::int32_t BUTTON_DOWN = 1;
inline constexpr std::int32_t BUTTON_UP = 2;
inline constexpr std::int32_t NO_EVENT = 608265;
inline constexpr std::int32_t POINTER_MOVED = 6082650;

bool open_main_window(const std::string& title, std::int32_t width, std::int32_t height, std::int32_t style_code);
void close_main_window();
void move_main_window(std::int32_t x, std::int32_t y);
platform::Hwnd main_window_handle();
// False before the window is opened and once it is gone (closed, or destroyed from outside).
bool main_window_open();
platform::Hdc surface_dc();

std::int32_t screen_width();
std::int32_t screen_height();
void refresh_surface();
void clear_screen();
void set_line_style(std::int32_t style, std::int32_t pattern, std::int32_t width);
std::int32_t line_width();
void restore_surface_at(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

// Replaces the surface rectangle (the window rectangle or the client rectangle).
void set_surface_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

std::int32_t mouse_button_event(std::int32_t button);
void reset_mouse_events();
std::int32_t pointer_x();
std::int32_t pointer_y();
void set_pointer_position(std::int32_t x, std::int32_t y);
void set_pointer_shape(const std::string& name);
void pump_messages(std::int32_t n);
void sleep_ms(std::int32_t ms);
const char* to_c_string(const std::string& text);

// The virtual-key code of the last key press; NO_EVENT once a reader took it.
std::int32_t last_key_code();
void set_last_key_code(std::int32_t code);

void reset_main_window_state();

std::intptr_t main_window_proc(platform::Hwnd window, std::uint32_t message, std::uintptr_t wparam,
                               std::intptr_t lparam);

}  // namespace diridodur
