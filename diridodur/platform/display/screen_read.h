#pragma once
// The screen beyond the program's windows, through the display: one read of the
// pixels around the pointer (see Backend::read_screen_around_pointer).

#include <cstdint>

#include "diridodur/platform/raster/color.h"

namespace diridodur::platform {

// w * h pixels into `out`; false when the display cannot read the screen.
bool read_screen_around_pointer(std::int32_t w, std::int32_t h, Color* out);

}  // namespace diridodur::platform
