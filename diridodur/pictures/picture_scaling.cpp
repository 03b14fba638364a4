#include "diridodur/pictures/picture_scaling.h"

#include <algorithm>
#include <new>
#include <vector>

#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/pictures/picture_rows_internal.h"  // a picture's drawn area in canvas rows
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: a picture is scaled from whole rows
#include "diridodur/pictures/offscreen_buffer_internal.h"  // a scaled picture appears in one step
#include "diridodur/pictures/picture_scaling_internal.h"

namespace diridodur {
namespace {

// Which source pixels make result k along one axis, and how much each counts: the
// weights of every result add up to `total`.
struct Taps {
    std::vector<std::int32_t> first, count;  // per result: the first source index, how many
    std::vector<std::uint32_t> offset;       // per result: where its weights start
    std::vector<std::uint32_t> weight;
    std::uint64_t total = 1;
};

// Results lo .. lo + n - 1 of a source of s pixels resampled to d.
void make_taps(std::int64_t s, std::int64_t d, std::int32_t lo, std::int32_t n, Taps& t) {
    t.first.assign(static_cast<std::size_t>(n), 0);
    t.count.assign(static_cast<std::size_t>(n), 1);
    t.offset.assign(static_cast<std::size_t>(n), 0);
    t.weight.clear();
    if (d > s) {
        // Growing: result k shows the source pixel its left edge falls in.
        t.total = 1;
        for (std::int32_t k = 0; k < n; ++k) {
            t.first[k] = static_cast<std::int32_t>((std::int64_t{lo} + k) * s / d);
            t.offset[k] = static_cast<std::uint32_t>(t.weight.size());
            t.weight.push_back(1);
        }
        return;
    }
    // Shrinking: in units of 1/d source pixel, result k covers [k s, (k + 1) s) and
    // source pixel i covers [i d, (i + 1) d).
    t.total = static_cast<std::uint64_t>(s);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int64_t a = (std::int64_t{lo} + k) * s, b = a + s;
        const std::int64_t i0 = a / d, i1 = (b - 1) / d;
        t.first[k] = static_cast<std::int32_t>(i0);
        t.count[k] = static_cast<std::int32_t>(i1 - i0 + 1);
        t.offset[k] = static_cast<std::uint32_t>(t.weight.size());
        for (std::int64_t i = i0; i <= i1; ++i)
            t.weight.push_back(static_cast<std::uint32_t>(std::min(b, (i + 1) * d) - std::max(a, i * d)));
    }
}

// A reduction fed a row at a time: the sums of the result row being made and of the
// one after it (a source row may straddle the two).
struct RowReduction {
    std::int64_t sh = 0, dh = 0;
    std::int32_t dw = 0;
    std::int64_t next_source = 0;  // the row reduce_next_row takes next
    std::int64_t current = 0;      // the result row `sums` is for
    std::vector<std::uint64_t> next_sums;
    Color* dst = nullptr;
    std::size_t dst_stride = 0;
};

struct ScalingState {
    Taps across, down;
    std::vector<std::uint64_t> row_sums, sums;  // three channels per result column
    RowReduction rows;
};
ScalingState ss;

// n / d for n below 2^32, with reciprocal = 2^64 / d rounded up (d below 2^32).
Color divide(std::uint64_t n, std::uint64_t reciprocal) {
    return static_cast<Color>((static_cast<unsigned __int128>(reciprocal) * n) >> 64);
}

// Source row `row` resampled across into row_sums (not yet divided).
void sum_across(const Color* row, std::int32_t w) {
    std::uint64_t* out = ss.row_sums.data();
    const Taps& t = ss.across;
    for (std::int32_t k = 0; k < w; ++k) {
        const Color* p = row + t.first[k];
        const std::uint32_t* wt = t.weight.data() + t.offset[k];
        std::uint64_t r = 0, g = 0, b = 0;
        for (std::int32_t i = 0; i < t.count[k]; ++i) {
            const Color c = p[i];
            r += std::uint64_t{c & 0xFF} * wt[i];
            g += std::uint64_t{c >> 8 & 0xFF} * wt[i];
            b += std::uint64_t{c >> 16 & 0xFF} * wt[i];
        }
        out[3 * k] = r;
        out[3 * k + 1] = g;
        out[3 * k + 2] = b;
    }
}

// A result row: its w sums divided by the total, rounded half up, into `out`. A
// weighted sum is at most 255 times the total: where that fits 32 bits, dividing by the
// total (above 1) is a multiplication by its reciprocal, exact for every such sum.
void write_result_row(const std::uint64_t* s, std::int32_t w, std::uint64_t total, Color* out) {
    const std::uint64_t half = total / 2;
    const bool fits_32 = total > 1 && total <= (std::uint64_t{0xFFFFFFFF} - half) / 255;
    if (fits_32) {
        const std::uint64_t reciprocal = UINT64_MAX / total + 1;
        for (std::int32_t x = 0; x < w; ++x, s += 3)
            out[x] = divide(s[0] + half, reciprocal) | divide(s[1] + half, reciprocal) << 8 |
                     divide(s[2] + half, reciprocal) << 16;
    } else {
        for (std::int32_t x = 0; x < w; ++x, s += 3)
            out[x] = static_cast<Color>((s[0] + half) / total) | static_cast<Color>((s[1] + half) / total) << 8 |
                     static_cast<Color>((s[2] + half) / total) << 16;
    }
}

}  // namespace

PictureSize fit_size(std::int32_t width, std::int32_t height, std::int32_t max_width, std::int32_t max_height) {
    if (width < 1 || height < 1 || max_width < 1 || max_height < 1) return {};
    if (width <= max_width && height <= max_height) return {width, height};
    const std::int64_t w = width, h = height, mw = max_width, mh = max_height;
    if (mw * h <= mh * w) {  // the width limits
        const std::int64_t fh = std::clamp<std::int64_t>((2 * h * mw + w) / (2 * w), 1, mh);
        return {max_width, static_cast<std::int32_t>(fh)};
    }
    const std::int64_t fw = std::clamp<std::int64_t>((2 * w * mh + h) / (2 * h), 1, mw);
    return {static_cast<std::int32_t>(fw), max_height};
}

void resample_colours(const Color* src, std::int32_t sw, std::int32_t sh, std::size_t src_stride, std::int32_t dw,
                      std::int32_t dh, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h, Color* dst,
                      std::size_t dst_stride) {
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || w < 1 || h < 1 || x0 < 0 || y0 < 0) return;
    if (std::int64_t{x0} + w > dw || std::int64_t{y0} + h > dh) return;
    if (sw == dw && sh == dh) {
        // Each result is its one source pixel, without the top byte as every result.
        for (std::int32_t k = 0; k < h; ++k) {
            const Color* s = src + static_cast<std::size_t>(y0 + k) * src_stride + x0;
            Color* d = dst + static_cast<std::size_t>(k) * dst_stride;
            for (std::int32_t x = 0; x < w; ++x) d[x] = s[x] & 0x00FFFFFFu;
        }
        return;
    }
    make_taps(sw, dw, x0, w, ss.across);
    make_taps(sh, dh, y0, h, ss.down);
    const std::size_t n = static_cast<std::size_t>(w) * 3;
    ss.row_sums.resize(n);
    ss.sums.resize(n);
    const std::uint64_t total = ss.across.total * ss.down.total;
    std::int32_t summed_row = -1;  // the source row row_sums holds: neighbours share edge rows
    for (std::int32_t k = 0; k < h; ++k) {
        const Taps& t = ss.down;
        const std::uint32_t* wt = t.weight.data() + t.offset[k];
        std::fill(ss.sums.begin(), ss.sums.end(), 0);
        for (std::int32_t i = 0; i < t.count[k]; ++i) {
            const std::int32_t row = t.first[k] + i;
            if (row != summed_row) {
                sum_across(src + static_cast<std::size_t>(row) * src_stride, w);
                summed_row = row;
            }
            const std::uint64_t f = wt[i];
            for (std::size_t c = 0; c < n; ++c) ss.sums[c] += ss.row_sums[c] * f;
        }
        write_result_row(ss.sums.data(), w, total, dst + static_cast<std::size_t>(k) * dst_stride);
    }
}

bool begin_row_reduction(std::int32_t sw, std::int32_t sh, std::int32_t dw, std::int32_t dh, Color* dst,
                         std::size_t dst_stride) {
    RowReduction& r = ss.rows;
    r = RowReduction{};
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || dw > sw || dh > sh || dst == nullptr) return false;
    try {
        make_taps(sw, dw, 0, dw, ss.across);
        const std::size_t n = static_cast<std::size_t>(dw) * 3;
        ss.row_sums.assign(n, 0);
        ss.sums.assign(n, 0);
        r.next_sums.assign(n, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    r.sh = sh;
    r.dh = dh;
    r.dw = dw;
    r.dst = dst;
    r.dst_stride = dst_stride;
    return true;
}

void reduce_next_row(const Color* row) {
    RowReduction& r = ss.rows;
    if (r.dst == nullptr || r.current >= r.dh) return;
    const std::int64_t i = r.next_source++;
    sum_across(row, r.dw);
    // In units of 1/dh source row, result k covers [k sh, (k + 1) sh) and source row i
    // covers [i dh, (i + 1) dh): it reaches the result row being made and, past that
    // row's end, the next one.
    const std::int64_t a = i * r.dh, b = a + r.dh;
    const std::int64_t end = (r.current + 1) * r.sh;
    const std::uint64_t in_current = static_cast<std::uint64_t>(std::min(b, end) - a);
    const std::uint64_t in_next = static_cast<std::uint64_t>(b - std::min(b, end));
    const std::size_t n = static_cast<std::size_t>(r.dw) * 3;
    for (std::size_t c = 0; c < n; ++c) {
        ss.sums[c] += ss.row_sums[c] * in_current;
        r.next_sums[c] += ss.row_sums[c] * in_next;
    }
    if (b < end) return;  // the result row needs more source rows
    const std::uint64_t total = ss.across.total * static_cast<std::uint64_t>(r.sh);
    write_result_row(ss.sums.data(), r.dw, total, r.dst + static_cast<std::size_t>(r.current) * r.dst_stride);
    ss.sums.swap(r.next_sums);
    std::fill(r.next_sums.begin(), r.next_sums.end(), 0);
    ++r.current;
}

void draw_colours_scaled(const Color* src, std::int32_t sw, std::int32_t sh, std::size_t src_stride, std::int32_t x,
                         std::int32_t y, std::int32_t width, std::int32_t height) {
    if (src == nullptr || sw < 1 || sh < 1 || width < 1 || height < 1) return;
    const Composition c = begin_composition(false);
    if (c.pixels) {
        // Only the results that land on the target are worked out.
        const std::int64_t tw = std::min<std::int64_t>(c.pixels->width, c.width);
        const std::int64_t th = std::min<std::int64_t>(c.pixels->height, c.height);
        const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{x});
        const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{y});
        const std::int64_t right = std::min<std::int64_t>(width, tw - x);
        const std::int64_t bottom = std::min<std::int64_t>(height, th - y);
        if (left < right && top < bottom) {
            Color* dst = c.pixels->pixels.data() + static_cast<std::size_t>(y + top) * c.pixels->width +
                         static_cast<std::size_t>(x + left);
            resample_colours(src, sw, sh, src_stride, width, height, static_cast<std::int32_t>(left),
                             static_cast<std::int32_t>(top), static_cast<std::int32_t>(right - left),
                             static_cast<std::int32_t>(bottom - top), dst, static_cast<std::size_t>(c.pixels->width));
        }
    }
    finish_composition(c);
}

void draw_picture_scaled(const std::string& name, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height) {
    if (width < 1 || height < 1 || find_picture(name) == 0) return;
    const CanvasArea area = in_canvas(drawn_area(current_picture_rect()));
    if (area.i0 > area.i1 || area.j0 > area.j1) return;
    const Color* src = canvas_row(static_cast<std::int32_t>(area.j0)) + (area.i0 - 1);
    draw_colours_scaled(src, static_cast<std::int32_t>(area.i1 - area.i0 + 1),
                        static_cast<std::int32_t>(area.j1 - area.j0 + 1), CANVAS_WIDTH, x, y, width, height);
}

}  // namespace diridodur
