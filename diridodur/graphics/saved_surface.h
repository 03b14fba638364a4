#pragma once
// A copy of the whole surface, taken while the main window is covered or inactive and
// put back when it shows again.

#include <cstdint>

namespace diridodur {

// Copies the saved surface back at (x, y), w x h, and lets the copy go; nothing
// happens without one.
void restore_surface_at(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

}  // namespace diridodur
