/*
 * Writes solid boxes, coverage masks and turned boxes straight into a bitmap's pixels, clipping
 * each to its edges. A turned box goes from text space through Placement to four corners, which
 * fill_convex scans row by row; partial mask coverage goes through blend. Nothing here keeps state
 * or checks the pixel buffer's size while drawing, so drawable must hold for the bitmap first.
 */
#include "diridodur/platform/text/text_compositing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace diridodur::platform::text_compositing {

bool drawable(const Bitmap& t) {
    // The sign tests come first, so the casts never see a negative size, and the product is taken
    // in size_t rather than 32 bits.
    return t.width > 0 && t.height > 0 &&
           t.pixels.size() >= static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
}

// Mixes the three low channels, rounding to nearest, and takes the top byte from fore. With a =
// 128, 200 over 100 gives (25600 + 12700 + 127) / 255 = 150. Above 255, a would make inv wrap.
Color blend(Color fore, Color dst, unsigned a) {
    const unsigned inv = 255 - a;
    Color out = fore & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned fc = (fore >> shift) & 0xFFu;
        const unsigned dc = (dst >> shift) & 0xFFu;
        out |= ((fc * a + dc * inv + 127) / 255) << shift;
    }
    return out;
}

void fill_box(Bitmap& t, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Color c) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, t.width);
    bottom = std::min<std::int64_t>(bottom, t.height);
    for (std::int64_t y = top; y < bottom; ++y) {
        Color* row = t.pixels.data() + y * t.width;
        // A box wholly beside the bitmap leaves right below left after clipping; the max turns
        // that into an empty range.
        std::fill(row + left, row + std::max(left, right), c);
    }
}

// Coverage mask with its top-left pixel at (gx, gy), clipped to the bitmap.
void blit_mask(Bitmap& t, const std::uint8_t* mask, std::int32_t w, std::int32_t h, std::int64_t gx, std::int64_t gy,
               Color fore, bool mono) {
    const std::int64_t x0 = std::max<std::int64_t>(gx, 0);
    const std::int64_t x1 = std::min<std::int64_t>(gx + w, t.width);
    const std::int64_t y0 = std::max<std::int64_t>(gy, 0);
    const std::int64_t y1 = std::min<std::int64_t>(gy + h, t.height);
    if (x0 >= x1 || y0 >= y1) return;
    const std::int64_t n = x1 - x0;
    for (std::int64_t y = y0; y < y1; ++y) {
        // Skips the clipped part of the mask: with gx = -3, x0 is 0 and reading starts at mask
        // column 3.
        const std::uint8_t* m = mask + (y - gy) * w + (x0 - gx);
        Color* d = t.pixels.data() + y * t.width + x0;
        if (mono) {
            for (std::int64_t i = 0; i < n; ++i)
                if (m[i] != 0) d[i] = fore;
        } else {
            for (std::int64_t i = 0; i < n; ++i) {
                const unsigned a = m[i];
                // Full coverage equals what blend would give, without the arithmetic. Zero must be
                // skipped, since blend would still replace the top byte.
                if (a == 255) d[i] = fore;
                else if (a != 0) d[i] = blend(fore, d[i], a);
            }
        }
    }
}

// A convex polygon: every pixel whose centre lies inside, left and top edges included.
void fill_convex(Bitmap& t, const double (&px)[4], const double (&py)[4], Color c) {
    const double ymin = std::min({py[0], py[1], py[2], py[3]});
    const double ymax = std::max({py[0], py[1], py[2], py[3]});
    if (!(ymax > 0) || !(ymin < t.height)) return;  // also refuses NaN
    // The first row whose centre is at or below ymin: 2.5 gives 2, 2.6 gives 3. Limiting the
    // double first keeps the cast in range.
    const std::int64_t row0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::max(ymin, -1.0) - 0.5)));
    const std::int64_t row1 = std::min<std::int64_t>(t.height, static_cast<std::int64_t>(std::ceil(std::min(ymax, t.height + 1.0) - 0.5)));
    for (std::int64_t y = row0; y < row1; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        double xl = std::numeric_limits<double>::infinity();
        double xr = -xl;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            // Half-open, so a corner shared by two edges is not counted twice, and a horizontal
            // edge never matches, which avoids a division by zero.
            if ((py[i] <= yc && yc < py[j]) || (py[j] <= yc && yc < py[i])) {
                const double x = px[i] + (yc - py[i]) * (px[j] - px[i]) / (py[j] - py[i]);
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
        }
        if (!(xl < xr)) continue;
        const double lim = static_cast<double>(t.width) + 1.0;
        const std::int64_t c0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::clamp(xl, -1.0, lim) - 0.5)));
        const std::int64_t c1 = std::min<std::int64_t>(t.width, static_cast<std::int64_t>(std::ceil(std::clamp(xr, -1.0, lim) - 0.5)));
        Color* row = t.pixels.data() + y * t.width;
        for (std::int64_t x = c0; x < c1; ++x) row[x] = c;
    }
}


void fill_text_box(Bitmap& t, const Placement& p, double u0, double v0, double u1, double v1, Color c) {
    // The corners run round the box, because fill_convex joins each one to the next.
    const double px[4] = {p.x(u0, v0), p.x(u1, v0), p.x(u1, v1), p.x(u0, v1)};
    const double py[4] = {p.y(u0, v0), p.y(u1, v0), p.y(u1, v1), p.y(u0, v1)};
    fill_convex(t, px, py, c);
}

Direction direction_of(std::int32_t tenths) {
    switch (tenths) {
        case 0: return Direction{1, 0};
        case 900: return Direction{0, 1};
        case 1800: return Direction{-1, 0};
        case 2700: return Direction{0, -1};
        default: {
            const double a = tenths * (3.14159265358979323846 / 1800.0);
            return Direction{std::cos(a), std::sin(a)};
        }
    }
}

}  // namespace diridodur::platform::text_compositing
