#pragma once
// A blue frame five pixels wide along the edges of the surface.

namespace diridodur {

void draw_surface_frame();

}  // namespace diridodur
