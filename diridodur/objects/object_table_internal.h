#pragma once
// Inside the library, beside object_table.h: writing the table by slot, the
// layer map, the splitter's output, and the table's reset. Not installed: programs see
// only the public header.

#include "diridodur/objects/object_table.h"

namespace diridodur {

// Writing one field of a slot in 1..object_count(); other slots are left alone.
void set_slot_value(std::int32_t slot, const std::string& value);
void set_slot_extra2(std::int32_t slot, std::int32_t extra2);
// X1 <= x <= X2 and Y1 <= y <= Y2.
bool object_contains(const GuiObject& object, std::int32_t x, std::int32_t y);

// The layer map: the slot entered at column x (1..2048), layer (1..100); 0 when empty
// or outside the map.
std::int32_t layer_entry(std::int32_t x, std::int32_t layer);
// The highest layer used in column x (0 outside the map), and over the whole map.
std::int32_t column_top_layer(std::int32_t x);
std::int32_t highest_layer();

// The splitter's output, k = 1..15; other k give "" and 0.
const std::string& parameter_text(std::int32_t k);
std::int32_t parameter_value(std::int32_t k);

// The table as at program start: no objects, an empty layer map and parameter table.
// Unlike reset_objects it touches nothing outside the table.
void reset_object_table();

}  // namespace diridodur
