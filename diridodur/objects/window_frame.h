#pragma once
// Painting a WINDOW object: a panel framed by skin pieces (corners, edge tiles, a title
// bar with the title and three title-bar button pictures), in the active look when
// active is 1 and in the other look for any other value.

#include <cstdint>
#include <string>

namespace diridodur {

void paint_window(const std::string& title, std::int32_t active, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height);

}  // namespace diridodur
