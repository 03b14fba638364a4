#pragma once
// Inside the library, beside hit_testing.h: the slot pointer tracking takes at a point.
// Not installed: programs see only the public header.

#include "diridodur/objects/hit_testing.h"

namespace diridodur {

// The slot pointer tracking takes at (x, y): the object in the lowest layer below the
// search limit (highest layer + 1, at most 100) that contains the point, a window only
// where no other object contains the point; 0 for none and for x outside the map.
// Inside the active window, which is painted over the rest, only that window's own
// objects count, and the window itself where none of them contains the point.
std::int32_t object_in_column_at(std::int32_t x, std::int32_t y);

}  // namespace diridodur
