#pragma once
// Filters over the whole surface ("SCREEN", or a name that matches no picture) or
// over one stored picture: a random dissolve to black, scan lines and a smoothing.
// On the surface they appear in one step.

#include <cstdint>
#include <string>

namespace diridodur {

// Blackens each point of the area with probability percent / 100.
void dissolve(const std::string& target, std::int32_t percent);
// Blackens every (gap + 1)-th row of the area, from the first; on the surface as lines
// gap pixels thick. Leaves the line style at (1, 1, 1). A negative gap does nothing.
void scan_lines(const std::string& target, std::int32_t gap);
// Each point of the area becomes an average with its right, lower and lower-right
// neighbours as they were before the filter.
void smooth(const std::string& target);

}  // namespace diridodur
