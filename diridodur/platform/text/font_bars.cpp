/*
 * Turns a face's fractional bar measures into whole pixel rows counted from the cell top.
 */
#include <algorithm>
#include <cmath>

#include "diridodur/platform/text/font_engine.h"

namespace diridodur::platform::font_engine {

void place_bars(FaceMetrics& f, double thickness, double under, double strike_pos, double strike_size) {
    // At least 1, so cells under 4 pixels can still have a bar.
    const std::int32_t size_limit = std::max<std::int32_t>(1, f.cell / 4);
    f.underline_size = std::min<std::int32_t>(size_limit, static_cast<std::int32_t>(thickness));
    // With ascent 13, cell 16, thickness 1.5 and under 2, the size is 1 and the top 13 +
    // lround(1.25) = 14, within 0 to 15.
    f.underline_top = std::clamp<std::int32_t>(f.ascent + static_cast<std::int32_t>(std::lround(under - thickness / 2)),
                                               0, f.cell - f.underline_size);
    f.strike_size = std::min<std::int32_t>(size_limit, static_cast<std::int32_t>(strike_size));
    // strike_pos counts upwards from the baseline, hence the minus.
    f.strike_top = std::clamp<std::int32_t>(f.ascent - static_cast<std::int32_t>(std::lround(strike_pos)), 0,
                                            f.cell - f.strike_size);
}

}  // namespace diridodur::platform::font_engine
