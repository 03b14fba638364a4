/*
 * Keeps one line style shared by all callers: set_line_style stores its values as given,
 * line_width reads the width back, and reset_line_style zeroes everything.
 */
#include "diridodur/graphics/line_style.h"
#include "diridodur/graphics/line_style_internal.h"

namespace diridodur {
namespace {

struct LineStyle {
    std::int32_t style = 0, pattern = 0, width = 0;
};
LineStyle ls;

}  // namespace

void set_line_style(std::int32_t style, std::int32_t pattern, std::int32_t width) {
    ls.style = style;
    ls.pattern = pattern;
    ls.width = width;
}

std::int32_t line_width() { return ls.width; }

void reset_line_style() { ls = LineStyle{}; }

}  // namespace diridodur
