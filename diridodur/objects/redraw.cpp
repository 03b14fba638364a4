#include "diridodur/objects/redraw.h"

#include <algorithm>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/button_painters.h"
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/text_widgets.h"
#include "diridodur/objects/window_frame.h"
#include "diridodur/platform/raster/device_context.h"

namespace diridodur {
namespace {

using palette::MARKER;

bool can_take_focus(const GuiObject& o) {
    static constexpr const char* passive[] = {"LABEL", "COMMENT", "WINDOW", "LAYER", "PROGRESSBAR", "DATA"};
    for (const char* word : passive)
        if (same_word(o.type, word)) return false;
    return true;
}

}  // namespace

void draw_object(std::int32_t slot) {
    const GuiObject* found = object_at(slot);
    if (!found) return;
    const GuiObject& o = *found;
    switch (o.kind) {
        case KIND_WINDOW:
            paint_window(o.value, same_word(active_window_name(), o.name) ? 1 : 0, o.x1, o.y1, sub32(o.x2, o.x1),
                         sub32(o.y2, o.y1));
            break;
        case KIND_TEXTBOX: paint_text_box(o.value, o.x1, o.y1, o.x2, o.y2); break;
        case KIND_COMMENT:
        case KIND_LABEL: paint_comment(o.value, o.x1, o.y1); break;
        case KIND_PROGRESSBAR: paint_progress_bar(o.value, o.x1, o.y1, o.x2, o.y2); break;
        case KIND_CHECKBOXL: paint_check_box("large", o.value, o.x1, o.y1); break;
        case KIND_CHECKBOX: paint_check_box("small", o.value, o.x1, o.y1); break;
        case KIND_BUTTON: paint_picture_button("small", o.value, o.x1, o.y1); break;
        case KIND_BUTTONC: paint_drawn_button(o.value, o.extra1, o.x1, o.y1, o.x2, o.y2); break;
        case KIND_BUTTONL: paint_picture_button("large", o.value, o.x1, o.y1); break;
        case KIND_ICON: paint_icon(o.extra1, o.caption, o.x1, o.y1); break;
        case KIND_DATA:
        case KIND_LAYER: break;
    }
}

void draw_object_named(const std::string& name) {
    const std::int32_t slot = first_object_named(name);
    if (slot == 0) {
        write_centered("REACHES END+1 PROBLEM!!");
        return;
    }
    draw_object(slot);
}

void draw_window_objects(const std::string& window) {
    for (std::int32_t slot = 1; slot <= object_count(); ++slot)
        if (same_word(object_at(slot)->owning_window, window)) draw_object(slot);
}

void draw_all_objects() {
    for (std::int32_t slot = 1; slot <= object_count(); ++slot) draw_object(slot);
}

void draw_focus_marker() {
    const GuiObject* o = object_at(focus_slot());
    const platform::Bitmap* surface = platform::dc_target(surface_dc());
    if (!o || !surface) return;
    // Pixels off the surface are not drawn anyway; leaving them out keeps a marker
    // around a far-reaching object as cheap as one around a small one.
    const std::int32_t top = o->y1, bottom = sub32(o->y2, 1), left = o->x1, right = sub32(o->x2, 1);
    const std::int32_t x_from = std::max(o->x1, 0), x_to = std::min(o->x2, surface->width - 1);
    for (std::int32_t x = x_from; x <= x_to; ++x) set_pixel(x, x % 2 != 0 ? top : bottom, MARKER);
    const std::int32_t y_from = std::max(o->y1, 0), y_to = std::min(o->y2, surface->height - 1);
    for (std::int32_t y = y_from; y <= y_to; ++y) set_pixel(y % 2 != 0 ? left : right, y, MARKER);
}

std::int32_t focus_next_object() {
    const std::int32_t old_focus = focus_slot();
    const std::int32_t count = object_count();
    // A focus slot left outside the table starts the search from the first slot.
    std::int32_t focus = old_focus < 0 || old_focus > count ? 0 : old_focus;
    for (std::int32_t step = 0; step < count; ++step) {
        focus = focus + 1 > count ? 1 : focus + 1;
        if (can_take_focus(*object_at(focus))) {
            set_focus_slot(focus);
            // A window never shows the marker, and its frame painted again would cover
            // its objects.
            const GuiObject* old = object_at(old_focus);
            if (old && !same_word(old->type, "WINDOW")) draw_object(old_focus);
            draw_focus_marker();
            return focus;
        }
    }
    return old_focus;
}

}  // namespace diridodur
