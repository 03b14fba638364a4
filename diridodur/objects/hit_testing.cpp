#include "diridodur/objects/hit_testing.h"

#include <algorithm>

#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/objects/hit_testing_internal.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/object_table_internal.h"  // the layer map the hit test reads

namespace diridodur {
namespace {

std::int32_t search_limit() { return std::min(highest_layer() + 1, MAP_LAYERS); }

const GuiObject* containing_object(std::int32_t layer, std::int32_t x, std::int32_t y) {
    const GuiObject* o = object_at(layer_entry(x, layer));
    return o && object_contains(*o, x, y) ? o : nullptr;
}

}  // namespace

std::int32_t objects_at(std::int32_t x, std::int32_t y) {
    std::int32_t n = 0;
    const std::int32_t top = search_limit();
    for (std::int32_t layer = 1; layer <= top; ++layer) n += containing_object(layer, x, y) != nullptr;
    return n;
}

std::int32_t object_at_layer_contains(std::int32_t layer, std::int32_t x, std::int32_t y) {
    return containing_object(layer, x, y) ? 1 : 0;
}

namespace {

// The active window's slot when its rectangle contains (x, y), else 0.
std::int32_t active_window_at(std::int32_t x, std::int32_t y) {
    if (active_window_name().empty()) return 0;
    const std::int32_t slot = first_object_named(active_window_name());
    const GuiObject* w = object_at(slot);
    return w && same_word(w->type, "WINDOW") && object_contains(*w, x, y) ? slot : 0;
}

}  // namespace

std::int32_t object_in_column_at(std::int32_t x, std::int32_t y) {
    const std::int32_t top = search_limit();
    // The active window is painted over everything else, with its objects: where it
    // lies, only it and its own objects are under the pointer, not what it covers.
    const std::int32_t active = active_window_at(x, y);
    const std::string& owner = active ? object_at(active)->name : std::string();
    for (std::int32_t layer = 1; layer < top; ++layer) {
        const GuiObject* o = containing_object(layer, x, y);
        if (!o || (active && !same_word(o->owning_window, owner))) continue;
        if (same_word(o->type, "WINDOW") && objects_at(x, y) > 1) continue;
        return layer_entry(x, layer);
    }
    return active;
}

}  // namespace diridodur
