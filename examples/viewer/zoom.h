#pragma once
// The zoom levels the viewer steps through with the wheel and the + and - keys.

#include <array>
#include <cstdint>

namespace viewer {

// In percent of the picture's own size, smallest first.
inline constexpr std::array<double, 18> ZOOM_LEVELS = {5,   10,  15,  20,  25,  33.3, 50,   66.7, 75,
                                                       100, 150, 200, 300, 400, 600,  800, 1200, 1600};

// The level `steps` levels above (negative: below) `percent`, which need not be a level
// itself: the first step goes to the next level past it. Stays at the ends of the table.
double zoom_level_from(double percent, std::int32_t steps);

}  // namespace viewer
