/*
 * Keeps the pointer, hover, focus, press and window state of the event pass in one file-local
 * record, so it outlasts each pass. Other code reaches it through plain getters and setters, which
 * check nothing and repaint nothing. Two resets end a round of use, one complete and one partial.
 */
#include "diridodur/objects/event_state_internal.h"

namespace diridodur {
namespace {

struct EventState {
    std::int32_t last_x = 0, last_y = 0;
    // Slots count from 1 in the object table, so 0 means no object.
    std::int32_t hover = 0;
    std::int32_t previous_hover = 0;
    std::int32_t focus = 0;
    std::int32_t keyboard_activated = 0;
    bool press_in_hand = false;
    std::int32_t keyboard_navigation = 0;
    std::int32_t auto_advance = 0;
    std::string active_window;
    std::string previous_active_window;
};
EventState es;

}  // namespace

std::int32_t last_pointer_x() { return es.last_x; }
std::int32_t last_pointer_y() { return es.last_y; }
void set_last_pointer(std::int32_t x, std::int32_t y) {
    es.last_x = x;
    es.last_y = y;
}

std::int32_t hover_slot() { return es.hover; }
void set_hover_slot(std::int32_t slot) { es.hover = slot; }
std::int32_t previous_hover_slot() { return es.previous_hover; }
void set_previous_hover_slot(std::int32_t slot) { es.previous_hover = slot; }
std::int32_t focus_slot() { return es.focus; }
void set_focus_slot(std::int32_t slot) { es.focus = slot; }
std::int32_t keyboard_activated_slot() { return es.keyboard_activated; }
void set_keyboard_activated_slot(std::int32_t slot) { es.keyboard_activated = slot; }
bool press_in_hand() { return es.press_in_hand; }
void set_press_in_hand(bool in_hand) { es.press_in_hand = in_hand; }

std::int32_t keyboard_navigation_switch() { return es.keyboard_navigation; }
void set_keyboard_navigation_switch(std::int32_t v) { es.keyboard_navigation = v; }

std::int32_t auto_advance_flag() { return es.auto_advance; }
void set_auto_advance_flag(std::int32_t v) { es.auto_advance = v; }

// Returns a reference to the live string: a later set or clear changes what the caller sees, so
// hand the name to the previous-window setter before replacing it.
const std::string& active_window_name() { return es.active_window; }
void set_active_window_name(const std::string& name) { es.active_window = name; }
const std::string& previous_active_window_name() { return es.previous_active_window; }
void set_previous_active_window_name(const std::string& name) { es.previous_active_window = name; }

void reset_event_state() { es = EventState{}; }

// Keeps the keyboard switch, the keyboard-activated slot and the previous window name: with both
// switches at 1, navigation stays 1 and auto-advance becomes 0.
void clear_event_state() {
    es.last_x = es.last_y = 0;
    es.hover = es.previous_hover = 0;
    es.press_in_hand = false;
    es.focus = 0;
    es.auto_advance = 0;
    es.active_window.clear();
}

}  // namespace diridodur
