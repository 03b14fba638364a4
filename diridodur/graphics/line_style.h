#pragma once
// The line style the drawing operations stroke with: only the width is used.

#include <cstdint>

namespace diridodur {

void set_line_style(std::int32_t style, std::int32_t pattern, std::int32_t width);

}  // namespace diridodur
