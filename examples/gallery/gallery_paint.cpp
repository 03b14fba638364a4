// Painting the gallery. The library paints objects by kind; the program paints what
// is its own (the desk, the frames and words of the pointer pads) and decides the
// order: the window the user made active is painted last, on top.

#include "gallery_parts.h"
#include "diridodur/objects/object_table_internal.h"  // window_active reads EXTRA2 by slot

namespace gallery {

using namespace diridodur;

namespace {

// A window and the objects that belong to it.
void paint_window_and_objects(const std::string& window) {
    draw_object_named(window);
    draw_window_objects(window);
}

}  // namespace

bool window_active(const std::string& window) {
    // EXTRA2 is 1 on the active window; no property reader by name gives it, the slot does.
    const GuiObject* o = object_at(last_object_named(window));
    return o && o->extra2 == 1;
}

void paint_pad(const std::string& name, bool lit) {
    const std::int32_t x1 = object_geometry(name, "X1"), y1 = object_geometry(name, "Y1");
    const std::int32_t x2 = object_geometry(name, "X2"), y2 = object_geometry(name, "Y2");
    set_line_style(1, 1, 1);
    fill_rectangle(x1 - 3, y1 - 4, x2 + 3, y2 + 4, lit ? LIT : PAD_EDGE, DESK);
    set_text_color(WHITE);
    draw_object_named(name);
}

void paint_swatch() {
    const std::int32_t x1 = object_geometry("SWATCH", "X1"), y1 = object_geometry("SWATCH", "Y1");
    const std::int32_t x2 = object_geometry("SWATCH", "X2"), y2 = object_geometry("SWATCH", "Y2");
    const Color c = object_value("SWATCH") == "4" ? SWATCH_ON : SWATCH_OFF;
    set_line_style(1, 1, 1);
    fill_rectangle(x1, y1, x2, y2, c, c);
    const std::string word = "A layer: click";
    set_text_color(WHITE);
    draw_text(x1 + (x2 - x1 - text_width(word)) / 2, y1 + (y2 - y1 - text_height(word)) / 2 + 1, word);
}

void show_text(const std::string& name, const std::string& text) {
    const std::string old = object_value(name);
    const std::int32_t x = object_geometry(name, "X1"), y = object_geometry(name, "Y1");
    set_line_style(1, 1, 1);
    fill_rectangle(x, y, x + text_width(old), y + text_height(old), DESK, DESK);
    set_object_property(name, "VALUE", text, 0);
    set_text_color(WHITE);
    draw_object_named(name);
}

void repaint_gallery() {
    set_line_style(1, 1, 1);
    set_text_color(WHITE);
    clear_to_color(DESK);
    // The active window (the one clicked last) on top; before any click, the second.
    const bool first_on_top = window_active("FIRST");
    paint_window_and_objects(first_on_top ? "SECOND" : "FIRST");
    paint_window_and_objects(first_on_top ? "FIRST" : "SECOND");
    set_text_color(WHITE);
    draw_window_objects(ON_DESK);
    for (const char* word : POINTER_WORDS) paint_pad(PAD_PREFIX + word, false);
    paint_swatch();
    forget_hover();
}

}  // namespace gallery
