#include "zoom.h"

namespace viewer {

double zoom_level_from(double percent, std::int32_t steps) {
    // Within a thousandth of a level counts as on it: a fitted 33.3 % is that level.
    constexpr double CLOSE = 1.001;
    for (; steps > 0; --steps) {
        double next = percent;
        for (double level : ZOOM_LEVELS)
            if (level > percent * CLOSE) {
                next = level;
                break;
            }
        if (next == percent) break;
        percent = next;
    }
    for (; steps < 0; ++steps) {
        double next = percent;
        for (auto it = ZOOM_LEVELS.rbegin(); it != ZOOM_LEVELS.rend(); ++it)
            if (*it * CLOSE < percent) {
                next = *it;
                break;
            }
        if (next == percent) break;
        percent = next;
    }
    return percent;
}

}  // namespace viewer
