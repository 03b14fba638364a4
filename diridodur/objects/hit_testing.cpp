#include "diridodur/objects/hit_testing.h"

#include <algorithm>

#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/hit_testing_internal.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/object_table_internal.h"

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

std::int32_t object_in_column_at(std::int32_t x, std::int32_t y) {
    const std::int32_t top = search_limit();
    for (std::int32_t layer = 1; layer < top; ++layer) {
        const GuiObject* o = containing_object(layer, x, y);
        if (!o) continue;
        if (same_word(o->type, "WINDOW") && objects_at(x, y) > 1) continue;
        return layer_entry(x, layer);
    }
    return 0;
}

}  // namespace diridodur
