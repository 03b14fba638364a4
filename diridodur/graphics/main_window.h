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
void refresh_surface();
void clear_screen();

const char* to_c_string(const std::string& text);

}  // namespace diridodur
