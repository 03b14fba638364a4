#pragma once
// A colour written as HTML writes it.

#include <cstdint>
#include <string>

namespace diridodur {

// "#RRGGBB" with upper-case hexadecimal digits; each component gives its low 8 bits.
std::string html_color_text(std::int32_t r, std::int32_t g, std::int32_t b);

}  // namespace diridodur
