#pragma once
// The event loop's state: what is under the pointer, what has the keyboard focus, where
// the pointer was last seen and which window is active. Kept in one place so that the
// event pass owns it while redraw and reset_objects reach it through these functions.

#include <cstdint>
#include <string>

namespace diridodur {

std::int32_t last_pointer_x();
std::int32_t last_pointer_y();
void set_last_pointer(std::int32_t x, std::int32_t y);

// Slot numbers; 0 means none.
std::int32_t hover_slot();
void set_hover_slot(std::int32_t slot);
std::int32_t previous_hover_slot();
void set_previous_hover_slot(std::int32_t slot);
std::int32_t focus_slot();
void set_focus_slot(std::int32_t slot);
std::int32_t keyboard_activated_slot();
void set_keyboard_activated_slot(std::int32_t slot);
// A left press that pointer tracking took up over empty space although it was made on
// an object: the pass hands it to that object.
bool press_in_hand();
void set_press_in_hand(bool in_hand);

// 1 when a pass without pointer movement reads a key; nothing in the library sets it.
std::int32_t keyboard_navigation_switch();
void set_keyboard_navigation_switch(std::int32_t v);

// 1: after typing into a text box the focus moves on to the next text box.
std::int32_t auto_advance_flag();
void set_auto_advance_flag(std::int32_t v);

const std::string& active_window_name();
void set_active_window_name(const std::string& name);
const std::string& previous_active_window_name();
void set_previous_active_window_name(const std::string& name);

// What reset_objects empties: last pointer position, hover, previous hover, a press in
// hand, focus, auto-advance flag and active window name. The keyboard-activated slot,
// the keyboard navigation switch and the previous active window name survive a reset.
void clear_event_state();

// Everything back to program start, what survives reset_objects too.
void reset_event_state();

}  // namespace diridodur
