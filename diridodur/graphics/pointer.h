#pragma once
// The pointer: where it is on the screen, moving it, and its shape over the window.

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
