#pragma once
// Inside the library: what the fitted loaders share. Where the picture goes and the
// entry it gets. Not installed.

#include <cstdint>
#include <string>

#include "diridodur/pictures/fitted_load.h"

namespace diridodur {

// The canvas block a fitted load fills: from column x + 1, row y + 1 (the load
// position), width x height; empty (width 0) when the load position lies outside the
// canvas or the box or the room is empty.
struct FittedTarget {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};
FittedTarget fitted_target(std::int32_t upright_width, std::int32_t upright_height, std::int32_t max_width,
                           std::int32_t max_height);

// Registers the block as picture `name`, its drawn area exactly the block; `load` with
// the block's size and `loaded` set when the entry was made (a full table refuses it).
FittedLoad register_fitted(const FittedTarget& target, FittedLoad load, const std::string& name);

}  // namespace diridodur
