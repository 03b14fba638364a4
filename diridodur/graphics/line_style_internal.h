#pragma once
// Inside the library, beside line_style.h: the pen width the drawing operations read,
// and the reset. Not installed: programs see only the public header.

#include "diridodur/graphics/line_style.h"

namespace diridodur {

std::int32_t line_width();

void reset_line_style();

}  // namespace diridodur
