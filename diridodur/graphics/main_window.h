#pragma once
// The one main window and its drawing surface. The window's other parts have headers
// of their own, included here because every user of the window uses them with it:
// the line style, the pointer, the input records, the message pump, the saved copy.

#include <cstdint>
#include <string>

#include "diridodur/graphics/input_records.h"
#include "diridodur/graphics/line_style.h"
#include "diridodur/graphics/message_pump.h"
#include "diridodur/graphics/palette.h"
#include "diridodur/graphics/pointer.h"
#include "diridodur/graphics/saved_surface.h"
#include "diridodur/platform/handles.h"

namespace diridodur {

bool open_main_window(const std::string& title, std::int32_t width, std::int32_t height, std::int32_t style_code);
void close_main_window();
void move_main_window(std::int32_t x, std::int32_t y);
platform::Hwnd main_window_handle();
// False before the window is opened and once it is gone (closed, or destroyed from outside).
bool main_window_open();
platform::Hdc surface_dc();

std::int32_t screen_width();
std::int32_t screen_height();

// The main window over the whole screen (true): placed there by the library and asked
// of the desktop as full screen where its system has that (X11, Wayland); false puts it
// back where and as large as it was. False when there is no window.
bool set_main_window_full_screen(bool on);
bool main_window_full_screen();
// Lets the desktop resize the main window (its maximise, the user) whatever its style;
// main_window_resized tells the program. False when there is no window.
bool set_main_window_resizable(bool on);
// True once after the main window's size changed (full screen and back, the desktop's
// maximise, the user's resize): screen_width and screen_height give the new size, the
// pixels drawn stay where they were, and the program lays itself out anew.
bool main_window_resized();
void refresh_surface();
void clear_screen();

const char* to_c_string(const std::string& text);

}  // namespace diridodur
