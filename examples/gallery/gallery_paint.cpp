// Painting the gallery. The library paints objects by kind, text in the current text
// colour; the program paints what is its own (the desk, the frames and words of the
// pointer pads) and decides the order: the desk's objects, then the windows, the one
// the user made active last, on top.

#include "gallery_parts.h"

namespace gallery {

using namespace diridodur;

namespace {

struct PaintState {
    std::string hover;  // the hover object after the last pass
};
PaintState ps;

// The chosen file's name is written in the library's Western code page, where its
// accented letters are; the gallery's other texts in the Greek one (use_gallery_font).
bool western_text(const std::string& name) { return name == CHOSEN_FILE; }
void use_font(bool western) { create_font("DejaVu Sans", western ? "ANSI" : "GREEK", 16, 700, 0, 0); }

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
    set_text_color(INK);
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

void use_gallery_font() { use_font(false); }

void show_text(const std::string& name, const std::string& text) {
    const bool western = western_text(name);
    if (western) use_font(true);
    const std::string old = object_value(name);
    const std::int32_t x = object_geometry(name, "X1"), y = object_geometry(name, "Y1");
    set_line_style(1, 1, 1);
    fill_rectangle(x, y, x + text_width(old), y + text_height(old), DESK, DESK);
    set_object_property(name, "VALUE", text, 0);
    set_text_color(INK);
    draw_object_named(name);
    if (western) use_gallery_font();
}

void keep_own_colours() {
    const std::string now = hover_name();
    for (const std::string& name : {ps.hover, now}) {
        const GuiObject* o = object_at(last_object_named(name));
        if (!o || name.empty()) continue;
        const bool hovered = name == now;
        if (o->kind == KIND_COMMENT && name.compare(0, PAD_PREFIX.size(), PAD_PREFIX) == 0) {
            paint_pad(name, hovered);
        } else if (o->kind == KIND_COMMENT || (o->kind == KIND_LABEL && !hovered)) {
            set_text_color(INK);
            draw_object_named(name);
        } else if (o->kind == KIND_PROGRESSBAR || (o->kind == KIND_TEXTBOX && !hovered)) {
            set_text_color(WHITE);
            draw_object_named(name);
        }
    }
    ps.hover = now;
    set_text_color(INK);
}

void repaint_gallery() {
    covered_in_place(true);
    set_line_style(1, 1, 1);
    clear_to_color(DESK);
    // The desk's objects, one at a time: drawn buttons and icons leave the text colour
    // white. Text in the library's black boxes is white, other text the gallery's.
    for (std::int32_t slot = 1; slot <= object_count(); ++slot) {
        const GuiObject& o = *object_at(slot);
        if (o.owning_window != ON_DESK) continue;
        set_text_color(o.kind == KIND_TEXTBOX || o.kind == KIND_PROGRESSBAR ? WHITE : INK);
        const bool western = western_text(o.name);
        if (western) use_font(true);
        draw_object(slot);
        if (western) use_gallery_font();
    }
    for (const char* word : POINTER_WORDS) paint_pad(PAD_PREFIX + word, false);
    paint_swatch();
    paint_icon_frames();
    const Stacking s = stacking();
    for (const std::string& window : {s.lower, s.upper}) {
        if (!window_shown(window)) continue;
        // Drawn buttons leave the text colour white; the title is the gallery's.
        set_text_color(INK);
        paint_window_and_objects(window);
    }
    set_text_color(INK);
    covered_in_place(false);
    forget_hover();
}

}  // namespace gallery
