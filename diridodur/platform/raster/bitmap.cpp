#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/raster/bitmap_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace diridodur::platform {
namespace {

using i64 = std::int64_t;

// Fills columns [x0, x1] of row y; the caller has clipped them.
inline void span(Bitmap& bmp, i64 y, i64 x0, i64 x1, Color c) {
    Color* row = bmp.pixels.data() + y * bmp.width;
    std::fill(row + x0, row + x1 + 1, c);
}

// Fills the pixels of row y whose centres lie within [lo, hi] (continuous x).
inline void span_between(Bitmap& bmp, i64 y, double lo, double hi, Color c) {
    constexpr double eps = 1e-9;  // a centre exactly on the boundary counts as inside
    double first = std::ceil(lo - 0.5 - eps);
    double last = std::floor(hi - 0.5 + eps);
    first = std::max(first, 0.0);
    last = std::min(last, static_cast<double>(bmp.width - 1));
    if (first <= last) span(bmp, y, static_cast<i64>(first), static_cast<i64>(last), c);
}

void thin_line(Bitmap& bmp, i64 x1, i64 y1, i64 x2, i64 y2, Color c) {
    const i64 w = bmp.width, h = bmp.height;
    if (x1 == x2 && y1 == y2) return;
    if (y1 == y2) {  // horizontal: [x1, x2) in the direction of travel
        if (y1 < 0 || y1 >= h) return;
        i64 a = x1 < x2 ? x1 : x2 + 1;
        i64 b = x1 < x2 ? x2 - 1 : x1;
        a = std::max<i64>(a, 0);
        b = std::min<i64>(b, w - 1);
        if (a <= b) span(bmp, y1, a, b, c);
        return;
    }
    if (x1 == x2) {
        if (x1 < 0 || x1 >= w) return;
        i64 a = y1 < y2 ? y1 : y2 + 1;
        i64 b = y1 < y2 ? y2 - 1 : y1;
        a = std::max<i64>(a, 0);
        b = std::min<i64>(b, h - 1);
        Color* p = bmp.pixels.data() + a * w + x1;
        for (i64 y = a; y <= b; ++y, p += w) *p = c;
        return;
    }
    // General case: step i = 0 .. n-1 along the major axis; the minor coordinate of
    // step i is start + s * round(i * dminor / n), halves rounded away from the start.
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const i64 major0 = x_major ? x1 : y1, minor0 = x_major ? y1 : x1;
    const i64 n = std::llabs(x_major ? x2 - x1 : y2 - y1);
    const i64 m = std::llabs(x_major ? y2 - y1 : x2 - x1);
    const i64 smaj = (x_major ? x2 - x1 : y2 - y1) > 0 ? 1 : -1;
    const i64 smin = (x_major ? y2 - y1 : x2 - x1) > 0 ? 1 : -1;
    const i64 major_limit = x_major ? w : h, minor_limit = x_major ? h : w;

    // Steps whose major coordinate lies on the bitmap.
    auto major_range = [&](i64& lo, i64& hi) {
        // major0 + smaj * i in [0, limit - 1]
        i64 a = smaj > 0 ? -major0 : major0 - (major_limit - 1);
        i64 b = smaj > 0 ? major_limit - 1 - major0 : major0;
        lo = std::max<i64>(a, 0);
        hi = std::min<i64>(b, n - 1);
    };
    i64 lo, hi;
    major_range(lo, hi);
    if (lo > hi) return;
    // offset(i) = floor((2 i m + n) / (2 n)) is monotonic, so the steps whose minor
    // coordinate is on the bitmap form an interval too.
    auto offset = [&](i64 i) -> i64 {
        return static_cast<i64>((static_cast<__int128>(2) * i * m + n) / (2 * static_cast<__int128>(n)));
    };
    // minor0 + smin * offset(i) in [0, minor_limit - 1]
    i64 off_lo = smin > 0 ? -minor0 : minor0 - (minor_limit - 1);
    i64 off_hi = smin > 0 ? minor_limit - 1 - minor0 : minor0;
    if (off_hi < 0) return;
    // first i with offset(i) >= off_lo, last i with offset(i) <= off_hi
    auto first_at_least = [&](i64 target) -> i64 {
        if (target <= 0) return 0;
        // 2 i m + n >= 2 n target  <=>  i >= (2 n target - n) / (2 m)
        __int128 num = static_cast<__int128>(2) * n * target - n;
        __int128 den = static_cast<__int128>(2) * m;
        __int128 q = (num + den - 1) / den;
        return q > n ? n : static_cast<i64>(q);
    };
    lo = std::max(lo, first_at_least(off_lo));
    hi = std::min(hi, first_at_least(off_hi + 1) - 1);
    if (lo > hi) return;

    // Incremental walk from step lo.
    i64 major = major0 + smaj * lo;
    i64 minor = minor0 + smin * offset(lo);
    // err tracks (2 i m + n) mod (2 n)
    i64 err = static_cast<i64>((static_cast<__int128>(2) * lo * m + n) % (2 * static_cast<__int128>(n)));
    const i64 two_m = 2 * m, two_n = 2 * n;
    Color* px = bmp.pixels.data();
    for (i64 i = lo; i <= hi; ++i) {
        if (x_major) px[minor * w + major] = c;
        else px[major * w + minor] = c;
        major += smaj;
        err += two_m;
        if (err >= two_n) {
            err -= two_n;
            minor += smin;
        }
    }
}

// Every pixel whose centre lies within `width`/2 of the segment: a capsule, so each
// row meets it in one interval, which is the hull of the row's intervals with the two
// end disks and the band between them. With `copies` > 0 it also draws that many
// copies of the stroke, each one pixel right of the one before: in every row the
// copies' spans overlap or touch, so their union is the first span stretched.
void wide_line(Bitmap& bmp, i64 x1, i64 y1, i64 x2, i64 y2, i64 width, Color c, i64 copies = 0) {
    if (x1 == x2 && y1 == y2) return;
    const double shift = (width % 2 == 1) ? 0.5 : 0.0;  // odd widths: ends at pixel centres
    const double ax = x1 + shift, ay = y1 + shift, bx = x2 + shift, by = y2 + shift;
    const double r = width / 2.0;
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    const double len = std::sqrt(len2);
    i64 top = static_cast<i64>(std::floor(std::min(ay, by) - r - 1));
    i64 bottom = static_cast<i64>(std::ceil(std::max(ay, by) + r + 1));
    top = std::max<i64>(top, 0);
    bottom = std::min<i64>(bottom, bmp.height - 1);
    constexpr double eps = 1e-9;
    for (i64 y = top; y <= bottom; ++y) {
        const double yc = y + 0.5;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        auto disk = [&](double cx, double cy) {
            double t = r * r - (yc - cy) * (yc - cy);
            if (t < -eps) return;
            double hw = std::sqrt(std::max(t, 0.0));
            lo = std::min(lo, cx - hw);
            hi = std::max(hi, cx + hw);
        };
        disk(ax, ay);
        disk(bx, by);
        // Band: 0 <= (p - a).d <= len2 and |(p - a) x d| <= r len, linear in x.
        double bl = -HUGE_VAL, bh = HUGE_VAL;
        auto constrain = [&](double k, double q, double mn, double mx) {  // mn <= k x + q <= mx
            if (std::fabs(k) < 1e-12) {
                if (q < mn - eps || q > mx + eps) bl = HUGE_VAL;
                return;
            }
            double e1 = (mn - q) / k, e2 = (mx - q) / k;
            bl = std::max(bl, std::min(e1, e2));
            bh = std::min(bh, std::max(e1, e2));
        };
        const double ry = yc - ay;
        constrain(dx, ry * dy - ax * dx, 0.0, len2);
        constrain(-dy, dx * ry + ax * dy, -r * len, r * len);
        if (bl <= bh) {
            lo = std::min(lo, bl);
            hi = std::max(hi, bh);
        }
        if (lo <= hi) span_between(bmp, y, lo, hi + static_cast<double>(copies), c);
    }
}

// Horizontal extent of the ellipse with centre (cx, cy) and radii (a, b) at height yc,
// or false when the row misses it.
bool ellipse_row(double cx, double cy, double a, double b, double yc, double& lo, double& hi) {
    if (a <= 0 || b <= 0) return false;
    double t = 1.0 - ((yc - cy) / b) * ((yc - cy) / b);
    if (t < 0) return false;
    double hw = a * std::sqrt(t);
    lo = cx - hw;
    hi = cx + hw;
    return true;
}

// Pixel columns [first, last] of row y whose centres are inside the ellipse.
bool ellipse_span(double cx, double cy, double a, double b, i64 y, i64& first, i64& last) {
    double lo, hi;
    if (!ellipse_row(cx, cy, a, b, y + 0.5, lo, hi)) return false;
    constexpr double eps = 1e-9;
    first = static_cast<i64>(std::ceil(lo - 0.5 - eps));
    last = static_cast<i64>(std::floor(hi - 0.5 + eps));
    return first <= last;
}

void clipped_span(Bitmap& bmp, i64 y, i64 a, i64 b, Color c) {
    if (y < 0 || y >= bmp.height) return;
    a = std::max<i64>(a, 0);
    b = std::min<i64>(b, bmp.width - 1);
    if (a <= b) span(bmp, y, a, b, c);
}

// One-pixel outline: the pixels of the filled ellipse that have a 4-neighbour outside it.
void thin_ellipse(Bitmap& bmp, i64 l, i64 t, i64 r, i64 b, Color c) {
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double ra = (r - l) / 2.0, rb = (b - t) / 2.0;
    i64 y0 = std::max<i64>(t, -1), y1 = std::min<i64>(b - 1, bmp.height);
    for (i64 y = y0; y <= y1; ++y) {
        i64 L, R;
        if (!ellipse_span(cx, cy, ra, rb, y, L, R)) continue;
        i64 Lu = 0, Ru = 0, Ld = 0, Rd = 0;
        bool up = ellipse_span(cx, cy, ra, rb, y - 1, Lu, Ru);
        bool down = ellipse_span(cx, cy, ra, rb, y + 1, Ld, Rd);
        if (!up || !down) {
            clipped_span(bmp, y, L, R, c);
            continue;
        }
        // Interior of this row: neighbours above and below both inside, and not an end.
        i64 in_lo = std::max({Lu, Ld, L + 1}), in_hi = std::min({Ru, Rd, R - 1});
        if (in_lo > in_hi) {
            clipped_span(bmp, y, L, R, c);
        } else {
            clipped_span(bmp, y, L, in_lo - 1, c);
            clipped_span(bmp, y, in_hi + 1, R, c);
        }
    }
}

// Wide outline: the ring between the ellipses grown and shrunk by half the pen width.
void wide_ellipse(Bitmap& bmp, i64 l, i64 t, i64 r, i64 b, i64 width, Color c) {
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double ra = (r - l) / 2.0, rb = (b - t) / 2.0, half = width / 2.0;
    const double oa = ra + half, ob = rb + half, ia = ra - half, ib = rb - half;
    i64 y0 = std::max<i64>(static_cast<i64>(std::floor(cy - ob - 1)), 0);
    i64 y1 = std::min<i64>(static_cast<i64>(std::ceil(cy + ob + 1)), bmp.height - 1);
    for (i64 y = y0; y <= y1; ++y) {
        i64 L, R;
        if (!ellipse_span(cx, cy, oa, ob, y, L, R)) continue;
        i64 IL, IR;
        if (ellipse_span(cx, cy, ia, ib, y, IL, IR)) {
            clipped_span(bmp, y, L, IL - 1, c);
            clipped_span(bmp, y, IR + 1, R, c);
        } else {
            clipped_span(bmp, y, L, R, c);
        }
    }
}

}  // namespace

Bitmap make_bitmap(std::int32_t width, std::int32_t height) {
    Bitmap bmp;
    if (width <= 0 || height <= 0 || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE) return bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return bmp;
}

void fill_rect(Bitmap& bmp, Rect r, Color c) {
    i64 l = std::max<i64>(r.left, 0), t = std::max<i64>(r.top, 0);
    i64 rr = std::min<i64>(r.right, bmp.width), b = std::min<i64>(r.bottom, bmp.height);
    for (i64 y = t; y < b; ++y)
        if (l < rr) span(bmp, y, l, rr - 1, c);
}

void stroke_line(Bitmap& bmp, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t width, Color c) {
    if (bmp.width <= 0 || bmp.height <= 0) return;
    if (width <= 1) thin_line(bmp, x1, y1, x2, y2, c);
    else wide_line(bmp, x1, y1, x2, y2, width, c);
}

void stroke_columns(Bitmap& bmp, std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2,
                    std::int32_t width, Color c) {
    if (bmp.width <= 0 || bmp.height <= 0 || x1 > x2 || y1 == y2) return;
    // Columns further out than the pen reaches cannot touch the bitmap.
    const i64 reach = std::max<i64>(width, 1) + 2;
    const i64 first = std::max<i64>(x1, -reach), last = std::min<i64>(x2, bmp.width + reach);
    if (first > last) return;
    if (width <= 1) {
        // One-pixel columns from y1 up to, not including, y2.
        const i64 top = y1 < y2 ? y1 : i64{y2} + 1, bottom = y1 < y2 ? y2 : i64{y1} + 1;
        const i64 l = std::max<i64>(first, 0), r = std::min<i64>(last + 1, bmp.width);
        for (i64 y = std::max<i64>(top, 0); y < std::min<i64>(bottom, bmp.height); ++y)
            if (l < r) span(bmp, y, l, r - 1, c);
        return;
    }
    wide_line(bmp, first, y1, first, y2, width, c, last - first);
}

void stroke_ellipse(Bitmap& bmp, Rect box, std::int32_t width, Color c) {
    if (bmp.width <= 0 || bmp.height <= 0) return;
    i64 l = std::min(box.left, box.right), r = std::max(box.left, box.right);
    i64 t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
    if (l == r || t == b) return;
    if (width <= 1) thin_ellipse(bmp, l, t, r, b, c);
    else wide_ellipse(bmp, l, t, r, b, width, c);
}

void copy_pixels(Bitmap& dst, std::int32_t dx, std::int32_t dy, std::int32_t w, std::int32_t h,
                 const Bitmap& src, std::int32_t sx, std::int32_t sy) {
    i64 x0 = dx, y0 = dy, sx0 = sx, sy0 = sy, cw = w, ch = h;
    if (cw <= 0 || ch <= 0) return;
    // Trim the left/top so both origins are on their bitmaps.
    i64 trim_x = std::max<i64>({0, -x0, -sx0}), trim_y = std::max<i64>({0, -y0, -sy0});
    x0 += trim_x, sx0 += trim_x, cw -= trim_x;
    y0 += trim_y, sy0 += trim_y, ch -= trim_y;
    cw = std::min<i64>({cw, dst.width - x0, src.width - sx0});
    ch = std::min<i64>({ch, dst.height - y0, src.height - sy0});
    if (cw <= 0 || ch <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(cw) * sizeof(Color);
    // Rows overlap only when both are the same bitmap; copy in the safe direction.
    const bool backwards = &dst == &src && y0 > sy0;
    for (i64 k = 0; k < ch; ++k) {
        i64 row = backwards ? ch - 1 - k : k;
        std::memmove(dst.pixels.data() + (y0 + row) * dst.width + x0,
                     src.pixels.data() + (sy0 + row) * src.width + sx0, bytes);
    }
}

}  // namespace diridodur::platform
