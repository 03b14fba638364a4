/*
 * Converts between desktop and library pixels in 64-bit arithmetic, treats a scale below 1 as 1,
 * and limits library results to 32 bits.
 */
#include "diridodur/platform/display/display_scale.h"

#include <limits>

namespace diridodur::platform {
namespace {

std::int32_t clamp32(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

int valid(int n) { return n < 1 ? 1 : n; }

// Division in C++ rounds towards zero, so negatives are rounded by hand: -3 by 2 gives -((3 + 1) /
// 2) = -2.
std::int64_t floor_div(std::int64_t v, int n) { return v >= 0 ? v / n : -((-v + n - 1) / n); }

std::int64_t ceil_div(std::int64_t v, int n) { return -floor_div(-v, n); }

}  // namespace

std::int32_t to_library(std::int64_t desktop, int n) { return clamp32(floor_div(desktop, valid(n))); }

std::int64_t to_desktop(std::int64_t library, int n) { return library * valid(n); }

Area area_to_library(const Area& desktop, int n) {
    n = valid(n);
    // Near edges round up and far edges down, dropping partly covered pixels: rows 25 to 768 at
    // scale 2 become 13 to 384, 371 high.
    const std::int64_t left = ceil_div(desktop.x, n), top = ceil_div(desktop.y, n);
    const std::int64_t right = floor_div(std::int64_t{desktop.x} + (desktop.w > 0 ? desktop.w : 0), n);
    const std::int64_t bottom = floor_div(std::int64_t{desktop.y} + (desktop.h > 0 ? desktop.h : 0), n);
    return Area{clamp32(left), clamp32(top), clamp32(right > left ? right - left : 0),
                clamp32(bottom > top ? bottom - top : 0)};
}

}  // namespace diridodur::platform
