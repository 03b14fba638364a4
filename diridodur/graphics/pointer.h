#pragma once
// The pointer: where it is, moving it, and its shape over the window. Positions are in
// the main window's own pixels (its client area's top-left corner is 0, 0), as the
// objects are laid out, wherever the desktop has put the window; with no window open,
// on the screen.

#include <cstdint>
#include <string>

namespace diridodur {

std::int32_t pointer_x();
std::int32_t pointer_y();
void set_pointer_position(std::int32_t x, std::int32_t y);
// "ARROW" (any case) is the system's arrow; any other text names a cursor file. A file
// that cannot be loaded gives the arrow too, and is named once on stderr.
void set_pointer_shape(const std::string& name);

}  // namespace diridodur
