#include "diridodur/objects/event_pass.h"

#include <cstdint>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/input_records_internal.h"  // a click acts where it was pressed; a waiting press is not read twice
#include "diridodur/graphics/keyboard.h"
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_entry.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/button_painters.h"
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/objects/hit_testing.h"
#include "diridodur/objects/hit_testing_internal.h"  // the object pointer tracking takes at a point
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/object_table_internal.h"  // the pass writes VALUE and EXTRA2 by slot
#include "diridodur/objects/redraw.h"
#include "diridodur/objects/text_widgets.h"

namespace diridodur {
namespace {

using namespace palette;
constexpr std::int32_t PRESS_MS = 100;  // how long a caption button shows its pressed look
// A last pointer position no pointer has: both coordinates differ at the next look.
constexpr std::int32_t FORGOTTEN_POINTER = INT32_MIN;

void pointer(const char* file) { set_pointer_shape(base_directory() + "Resources/Pointers/" + file); }

bool is_window_slot(std::int32_t slot) {
    const GuiObject* o = object_at(slot);
    return o && upper_ascii(o->type) == "WINDOW";
}

// A click acts where it was made: the pointer may have gone on before a pass looked.
bool pressed_inside(const GuiObject& o) {
    std::int32_t x = 0, y = 0;
    last_press_position(1, x, y);
    return object_contains(o, x, y);
}

// Takes the object under (x, y) as the new hover object, showing the result in the
// status square.
void take_pointer_at(std::int32_t x, std::int32_t y) {
    set_previous_hover_slot(hover_slot());
    // The square shows what the search found: a window passed over on the way leaves
    // nothing to see, as the square is painted again at once.
    const std::int32_t hover = object_in_column_at(x, y);
    draw_status_square(hover ? RED : GREEN);
    set_hover_slot(hover);
    set_last_pointer(x, y);
}

void react(std::int32_t slot, bool press_taken, bool& stray_press);

// A left button event taken up while nothing under the pointer reads it: a press made
// over nothing is dropped, one made on an object is kept for that object.
void keep_press_made_on_an_object(std::int32_t event) {
    if (event != BUTTON_DOWN) return;
    std::int32_t x = 0, y = 0;
    last_press_position(1, x, y);
    set_press_in_hand(object_in_column_at(x, y) != 0);
}

// Step 3 on: the look of what the pointer left, then the hover object's reaction.
void react_to_hover(bool press_taken, bool& stray_press) {
    const std::int32_t hover = hover_slot(), prev = previous_hover_slot();
    if (hover == 0) {
        if (prev != 0) {
            if (!is_window_slot(prev)) draw_object(prev);
            pointer("Arrow.cur");
        }
        set_previous_hover_slot(0);
    } else {
        // A window left is not repainted: its frame alone would cover its objects.
        if (prev != 0 && prev != hover && !is_window_slot(prev)) draw_object(prev);
        if (object_at(hover)) react(hover, press_taken, stray_press);
    }
}

// Paints a button or check box with the given state, in the look its kind has.
void paint_pressable(const GuiObject& o, const std::string& state) {
    switch (o.kind) {
        case KIND_BUTTON: paint_picture_button("small", state, o.x1, o.y1); break;
        case KIND_BUTTONL: paint_picture_button("large", state, o.x1, o.y1); break;
        case KIND_CHECKBOX: paint_check_box("small", state, o.x1, o.y1); break;
        case KIND_CHECKBOXL: paint_check_box("large", state, o.x1, o.y1); break;
        case KIND_BUTTONC: paint_drawn_button(state, o.extra1, o.x1, o.y1, o.x2, o.y2); break;
        default: break;
    }
}

void paint_label_look(const GuiObject& o, Color look) {
    const Color program_color = get_text_color();
    set_text_color(look);
    paint_comment(o.value, o.x1, o.y1);
    set_text_color(program_color);
}

// The VALUE after a click: `from` maps to `to` pairwise; other texts stay.
std::string toggled(const std::string& value, const char* a, const char* b) {
    if (value == a) return b;
    if (value == b) return a;
    return value;
}

void clicked_done(std::int32_t slot) {
    set_previous_hover_slot(0);
    set_focus_slot(slot);
}

void edit_text_box_object(std::int32_t slot) {
    GuiObject o = *object_at(slot);
    set_text_color(WHITE);
    paint_text_box("", o.x1, o.y1, o.x2, o.y2);
    const std::int32_t bottom = o.y1 + 8 + text_height("A");
    set_line_style(0, 0, 4);
    fill_rectangle(o.x1, o.y1, o.x2, bottom, BLACK, BLACK);
    draw_rectangle(o.x1, o.y1, o.x2, bottom, YELLOW);
    set_line_style(0, 0, 1);
    move_text_to(o.x1 + 4, o.y1 + 4);
    set_slot_value(slot, edit_text_box(o.value));
    set_focus_slot(slot);
    if (auto_advance_flag() == 1) {
        // focus_next_object gives up after one full turn, and the edited box itself can
        // always take the focus, so this ends.
        std::int32_t focus;
        do {
            focus = focus_next_object();
        } while (focus != slot && focus != 0 && !(object_at(focus) && upper_ascii(object_at(focus)->type) == "TEXTBOX"));
        const GuiObject* next = object_at(focus);
        if (next && upper_ascii(next->type) == "TEXTBOX") {
            set_pointer_position(next->x1 + 1, next->y1 + 1);
            set_hover_slot(focus);
        }
    }
    set_previous_hover_slot(0);
}

void activate_window(std::int32_t slot) {
    const std::string name = object_at(slot)->name;
    const std::string active = active_window_name();
    if (active.empty()) {
        draw_status_square(PINK);
        set_active_window_name(name);
        draw_object_named(name);
        draw_window_objects(name);
        set_slot_extra2(slot, 1);
    } else if (upper_ascii(active) != upper_ascii(name)) {
        draw_status_square(LEMON);
        set_previous_active_window_name(active);
        set_active_window_name(name);
        draw_object_named(active);
        draw_window_objects(active);
        draw_object_named(name);
        draw_window_objects(name);
        set_slot_extra2(slot, 1);
        set_object_property(active, "extra2", "", 0);
    }
    set_focus_slot(slot);
}

// What the hover object does, by kind. "Entered" applies while previous hover differs
// from hover; "clicked" when the left button has a new press or the object was
// activated from the keyboard.
//
//   kind                     entered                               clicked
//   BUTTON(L), CHECKBOX(L)   Select pointer, look "2" if VALUE "1"  "1" <-> "3", paint
//   BUTTONC                  Select pointer, look "2" if VALUE "1"  "1"/"4" -> "3" (or "3" -> "1"),
//                                                                   paint, 100 ms, "1" -> "3" /
//                                                                   "3" -> "4", paint
//   TEXTBOX                  Type pointer, text in blue (again      edit the text
//                            every pass until the pointer leaves)
//   PROGRESSBAR, COMMENT     repainted (every pass)                 -
//   LABEL                    text in blue                           text in red (both then give
//                                                                   back the program's text colour)
//   WINDOW                   Arrow pointer                          activate the window
//   LAYER                    -                                      "1" <-> "4"
//   ICON                     repainted                              "1" <-> "4"
//
// A press made outside the hover object's rectangle (the pointer moved along one axis
// only, which does not count as a movement, or a quick hand pressed before a pass saw
// the pointer there) is not this object's: react then reports it through
// `stray_press`, and the pass hands the press to what is where it was made.
// `press_taken` says such a press is already in hand.
void react(std::int32_t slot, bool press_taken, bool& stray_press) {
    GuiObject o = *object_at(slot);
    const bool entered = previous_hover_slot() != slot;
    auto clicked = [&] {
        if (press_taken) return true;
        if (pressed_mouse_button() == 1) {
            if (keyboard_activated_slot() != 0 || pressed_inside(o)) return true;
            stray_press = true;
            return false;
        }
        return keyboard_activated_slot() != 0;
    };
    switch (o.kind) {
        case KIND_BUTTON:
        case KIND_BUTTONL:
        case KIND_CHECKBOX:
        case KIND_CHECKBOXL:
            if (entered) {
                pointer("Select.cur");
                if (o.value == "1") paint_pressable(o, "2");
                set_previous_hover_slot(slot);
            }
            if (clicked()) {
                o.value = toggled(o.value, "1", "3");
                set_slot_value(slot, o.value);
                paint_pressable(o, o.value);
                clicked_done(slot);
            }
            break;
        case KIND_BUTTONC:
            if (entered) {
                pointer("Select.cur");
                if (o.value == "1") paint_pressable(o, "2");
                set_previous_hover_slot(slot);
            }
            if (clicked()) {
                o.value = o.value == "1" || o.value == "4" ? "3" : o.value == "3" ? "1" : o.value;
                set_slot_value(slot, o.value);
                paint_pressable(o, o.value);
                sleep_ms(PRESS_MS);
                o.value = o.value == "1" ? "3" : o.value == "3" ? "4" : o.value;
                set_slot_value(slot, o.value);
                paint_pressable(o, o.value);
                clicked_done(slot);
            }
            break;
        case KIND_TEXTBOX:
            if (entered) {
                pointer("Type.cur");
                set_text_color(BLUE);
                paint_text_box(o.value, o.x1, o.y1, o.x2, o.y2);
                set_text_color(WHITE);
            }
            if (clicked()) edit_text_box_object(slot);
            break;
        case KIND_PROGRESSBAR:
            if (entered) paint_progress_bar(o.value, o.x1, o.y1, o.x2, o.y2);
            break;
        case KIND_COMMENT:
            if (entered) paint_comment(o.value, o.x1, o.y1);
            break;
        case KIND_LABEL:
            // The looks are painted in their own colours; the program's text colour is
            // put back afterwards, so the label's normal look keeps it.
            if (entered) {
                paint_label_look(o, BLUE);
                set_previous_hover_slot(slot);
            }
            if (clicked()) {
                paint_label_look(o, RED);
                clicked_done(slot);
            }
            break;
        case KIND_WINDOW:
            if (entered) {
                const std::int32_t prev = previous_hover_slot();
                if (prev != 0 && !is_window_slot(prev)) draw_object(prev);
                pointer("Arrow.cur");
            }
            if (clicked()) activate_window(slot);
            break;
        case KIND_LAYER:
            if (entered) set_previous_hover_slot(slot);
            if (clicked()) {
                set_slot_value(slot, toggled(o.value, "1", "4"));
                clicked_done(slot);
            }
            break;
        case KIND_ICON:
            if (entered) {
                paint_icon(o.extra1, o.caption, o.x1, o.y1);
                set_previous_hover_slot(slot);
            }
            if (clicked()) {
                set_slot_value(slot, toggled(o.value, "1", "4"));
                clicked_done(slot);
            }
            break;
        default: break;
    }
}

}  // namespace

bool track_pointer() {
    const std::int32_t x = pointer_x(), y = pointer_y();
    // A movement counts only when both coordinates changed.
    if (x == last_pointer_x() || y == last_pointer_y()) return false;
    take_pointer_at(x, y);
    if (hover_slot() == 0) keep_press_made_on_an_object(mouse_button_event(1));
    return true;
}

void run_event_pass() {
    const bool moved = track_pointer();
    if (!moved && keyboard_navigation_switch() == 1) {
        const std::string key = upper_ascii(read_key());
        if (key == "TAB") focus_next_object();
        else if (key == " " || key == "ENTER") activate_object(focus_name());
    }
    bool stray_press = false;
    react_to_hover(false, stray_press);
    // A press nothing asked for (the pointer went on to empty space or to an object
    // without a click before a pass looked) is taken now, or it would act much later.
    if (!stray_press && press_waiting(1)) keep_press_made_on_an_object(mouse_button_event(1));
    if (stray_press || press_in_hand()) {
        set_press_in_hand(false);
        // The click goes to what is where it was made, or to nothing.
        std::int32_t x = 0, y = 0;
        last_press_position(1, x, y);
        take_pointer_at(x, y);
        bool again = false;
        react_to_hover(true, again);
    }
    set_keyboard_activated_slot(0);
}

void activate_object(const std::string& name) {
    if (name.empty()) return;
    set_last_pointer(pointer_x(), pointer_y());
    const std::int32_t slot = first_object_named(name);
    if (slot == 0) {
        write_centered("REACHES END+1 PROBLEM!!");
        return;
    }
    set_keyboard_activated_slot(slot);
    const std::int32_t old = hover_slot();
    set_hover_slot(slot);
    // A window left is not repainted: its frame alone would cover its objects.
    if (old != 0 && !is_window_slot(old)) draw_object(old);
}

std::string focus_name() {
    const GuiObject* o = object_at(focus_slot());
    return o ? o->name : std::string();
}

std::string hover_name() {
    const GuiObject* o = object_at(hover_slot());
    return o ? o->name : std::string();
}

void forget_hover() {
    set_hover_slot(0);
    set_previous_hover_slot(0);
    // The next pass tracks the pointer afresh even where it rests: otherwise nothing is
    // under it until it moves, and a click there is lost.
    set_last_pointer(FORGOTTEN_POINTER, FORGOTTEN_POINTER);
}

std::int32_t pressed_mouse_button() {
    if (mouse_button_event(1) == BUTTON_DOWN) return 1;
    if (mouse_button_event(2) == BUTTON_DOWN) return 2;
    if (mouse_button_event(3) == BUTTON_DOWN) return 3;
    return 0;
}

void draw_status_square(Color c) {
    // Worked out wide: a corner that falls outside 32 bits is nowhere on the surface.
    const std::int64_t w = screen_width(), h = screen_height();
    if (w - 6 < INT32_MIN || h - 6 < INT32_MIN) return;
    const auto x = static_cast<std::int32_t>(w - 6), y = static_cast<std::int32_t>(h - 6);
    set_pixel(x, y, c);
    set_pixel(x + 1, y, c);
    set_pixel(x, y + 1, c);
    set_pixel(x + 1, y + 1, c);
}

void set_textbox_auto_advance(std::int32_t v) { set_auto_advance_flag(v == 1 ? 1 : 0); }

void set_keyboard_navigation(std::int32_t v) { set_keyboard_navigation_switch(v == 1 ? 1 : 0); }

}  // namespace diridodur
