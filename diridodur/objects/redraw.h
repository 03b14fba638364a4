#pragma once
// Turning stored objects into pixels: one object by slot or by name, a window's
// objects, all objects; and the keyboard focus with its dotted marker.

#include <cstdint>
#include <string>

namespace diridodur {

// Paints the object in `slot` with the painter of its kind; nothing for DATA, LAYER,
// unknown kinds and slots outside 1..count.
void draw_object(std::int32_t slot);
// Paints the first object (lowest slot) with that name; "REACHES END+1 PROBLEM!!"
// when there is none.
void draw_object_named(const std::string& name);
void draw_window_objects(const std::string& window);
void draw_all_objects();
void draw_focus_marker();
// Moves the focus to the next object that can take it (wrapping to slot 1), repaints
// the old focus object, draws the marker and returns the new focus slot. When no object
// can take the focus the search stops after one full turn and nothing changes.
std::int32_t focus_next_object();

}  // namespace diridodur
