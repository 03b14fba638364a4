#pragma once
// Inside the library, beside drawing.h: the background colour record the text and
// window code share, the column filler the effects use, and the module's reset. Not
// installed: programs see only the public header.

#include "diridodur/graphics/drawing.h"

namespace diridodur {

// The background colour the library last set or read (clear_screen fills with it).
Color background_color_record();
void set_background_color_record(Color c);

// draw_line(x, y1, x, y2, c) for every column x from x1 to x2, in one pass whose cost
// follows the pixels it can change.
void draw_columns(std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2, Color c);

void reset_drawing_state();

}  // namespace diridodur
