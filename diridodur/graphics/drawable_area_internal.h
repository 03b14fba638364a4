#pragma once
// The pixels the surface really has. Drawing beyond them changes nothing, so loops that
// draw piece by piece narrow themselves to them first: their cost then follows what can
// be seen, never the size of a coordinate.

#include <cstdint>

namespace diridodur {

// Width and height of the pixels the surface draws into; 0 when there is none.
std::int32_t drawable_width();
std::int32_t drawable_height();

// Narrows [lo, hi] to [-reach, extent - 1 + reach]; false when nothing is left.
bool narrow_to_drawable(std::int64_t& lo, std::int64_t& hi, std::int64_t extent, std::int64_t reach = 0);

}  // namespace diridodur
