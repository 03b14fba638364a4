/*
 * Copies a rectangle of the 1-based canvas into a pixel buffer at an offset. The area is cut to
 * the canvas, then to the target and the caller's limits, and what remains moves row by row. Both
 * ends of an area are included, so an empty one has its first column or row past its last and
 * stays empty through every cut.
 */
#include "diridodur/pictures/picture_rows_internal.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: pixels move a row at a time

#include <algorithm>

namespace diridodur {

CanvasArea drawn_area(const PictureRect& r) {
    return CanvasArea{std::int64_t{r.x1} + 1, std::int64_t{r.y1} + 1, std::int64_t{r.x2} + 1, std::int64_t{r.y2} + 1};
}

CanvasArea in_canvas(const CanvasArea& a) {
    return CanvasArea{std::max<std::int64_t>(a.i0, 1), std::max<std::int64_t>(a.j0, 1),
                      std::min<std::int64_t>(a.i1, CANVAS_WIDTH), std::min<std::int64_t>(a.j1, CANVAS_HEIGHT)};
}

void put_canvas_area(platform::Bitmap& target, std::int64_t limit_w, std::int64_t limit_h, const CanvasArea& area,
                     std::int64_t ox, std::int64_t oy, bool keyed, Color key) {
    const std::int64_t w = std::min<std::int64_t>(target.width, limit_w);
    const std::int64_t h = std::min<std::int64_t>(target.height, limit_h);
    const CanvasArea c = in_canvas(area);
    // Columns and rows whose target point lies in 0 .. w - 1 and 0 .. h - 1.
    const std::int64_t i0 = std::max(c.i0, -ox), i1 = std::min(c.i1, w - 1 - ox);
    const std::int64_t j0 = std::max(c.j0, -oy), j1 = std::min(c.j1, h - 1 - oy);
    // Has to come before n: a negative span would turn into a huge size_t.
    if (i0 > i1 || j0 > j1) return;
    const std::size_t n = static_cast<std::size_t>(i1 - i0 + 1);
    for (std::int64_t j = j0; j <= j1; ++j) {
        const Color* src = canvas_row(static_cast<std::int32_t>(j)) + (i0 - 1);
        // Rows are a full target.width apart, even where limit_w makes w smaller.
        Color* dst = target.pixels.data() + static_cast<std::size_t>(oy + j) * static_cast<std::size_t>(target.width) +
                     static_cast<std::size_t>(ox + i0);
        if (keyed) {
            for (std::size_t k = 0; k < n; ++k)
                if (src[k] != key) dst[k] = src[k] & 0xFFFFFF;
        } else {
            for (std::size_t k = 0; k < n; ++k) dst[k] = src[k] & 0xFFFFFF;
        }
    }
}

}  // namespace diridodur
