#pragma once
// The event pass: one look at the pointer and the mouse buttons (and, when switched
// on, the keyboard), turned into object behaviour: hover looks, pressing buttons,
// ticking check boxes, typing into text boxes, activating windows.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

void run_event_pass();
bool track_pointer();
void activate_object(const std::string& name);
std::string focus_name();
std::string hover_name();
void forget_hover();
std::int32_t pressed_mouse_button();
void draw_status_square(Color c);
void set_textbox_auto_advance(std::int32_t v);

// 1 lets a pass without pointer movement read a key: Tab moves the focus, the space
// bar or Enter activates the focus object. Off (0) at start.
void set_keyboard_navigation(std::int32_t v);

}  // namespace diridodur
