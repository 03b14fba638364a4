/*
 * Reads the surface's size from its device context and clips ranges to it.
 */
#include "diridodur/graphics/drawable_area_internal.h"

#include <algorithm>

#include "diridodur/graphics/main_window.h"
#include "diridodur/platform/raster/device_context.h"

namespace diridodur {

std::int32_t drawable_width() { return platform::dc_extent(surface_dc()).right; }
std::int32_t drawable_height() { return platform::dc_extent(surface_dc()).bottom; }

// With extent 100 and reach 2, -50 to 500 becomes -2 to 101; extent 0 without reach gives false.
bool narrow_to_drawable(std::int64_t& lo, std::int64_t& hi, std::int64_t extent, std::int64_t reach) {
    lo = std::max(lo, -reach);
    hi = std::min(hi, extent - 1 + reach);
    return lo <= hi;
}

}  // namespace diridodur
