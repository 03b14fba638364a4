/*
 * Outlines the surface in blue with four thick lines placed from its current size. The line style
 * ends at (1, 1, 1), whatever the caller had set before.
 */
#include "diridodur/objects/surface_frame.h"

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them

namespace diridodur {

void draw_surface_frame() {
    const std::int32_t w = screen_width(), h = screen_height();
    const Color blue = palette::BLUE;
    set_line_style(5, 5, 5);
    draw_line(1, 1, w, 1, blue);
    // On a surface 240 wide this line runs down x = 236.
    draw_line(sub32(w, 4), 1, sub32(w, 4), h, blue);
    draw_line(w, sub32(h, 4), 1, sub32(h, 4), blue);
    draw_line(1, h, 1, 1, blue);
    set_line_style(1, 1, 1);
}

}  // namespace diridodur
