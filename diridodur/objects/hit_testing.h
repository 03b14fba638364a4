#pragma once
// Finding objects under a point through one column of the layer map: at most 100
// layers are looked at, however many objects the table holds.

#include <cstdint>

namespace diridodur {

// How many objects entered in column x (layers 1 to the highest layer + 1, at most
// 100) contain the point (x, y).
std::int32_t objects_at(std::int32_t x, std::int32_t y);

// 1 when the object entered at column x, layer `layer` exists and contains (x, y).
std::int32_t object_at_layer_contains(std::int32_t layer, std::int32_t x, std::int32_t y);

}  // namespace diridodur
