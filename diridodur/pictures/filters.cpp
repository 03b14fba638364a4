#include "diridodur/pictures/filters.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/pictures/filters_internal.h"
#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"  // a filtered surface appears in one step
#include "diridodur/pictures/picture_rows_internal.h"  // a picture's drawn area in canvas rows
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the filters work on whole rows
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {
namespace {

// The dissolve's generator: a SplitMix64 counter. Its state carries over from call to
// call and each call stirs the clock into it, so two calls within the same
// millisecond still blacken different points.
struct FilterState {
    std::uint64_t random = 0;
};
FilterState st;

constexpr std::uint64_t GOLDEN = 0x9E3779B97F4A7C15u;

inline std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// True when the filter works on the surface: for "SCREEN" and for a name that matches
// no picture. Otherwise the lookup has made the picture the current one.
bool on_surface(const std::string& target) { return same_word(target, "SCREEN") || find_picture(target) == 0; }

// A pixel grid: point (x, y) at base[y * stride + x] for 0 <= x < width, 0 <= y < height.
struct Grid {
    Color* base = nullptr;
    std::size_t stride = 0;
    std::int64_t width = 0, height = 0;
    Color outside = 0;  // what a read beyond the grid gives
    Color* row(std::int64_t y) const { return base + static_cast<std::size_t>(y) * stride; }
};

// The canvas as a grid: canvas (i, j) is grid point (i - 1, j - 1); reads outside give 0.
Grid canvas_grid() { return Grid{canvas_row(1), std::size_t{CANVAS_WIDTH}, CANVAS_WIDTH, CANVAS_HEIGHT, 0}; }

// A bitmap as a grid; reads outside give the invalid colour, as GetPixel does.
Grid bitmap_grid(platform::Bitmap& b) {
    return Grid{b.pixels.data(), static_cast<std::size_t>(b.width), b.width, b.height, INVALID_COLOR};
}

// Grid points xa .. xb, ya .. yb that lie in the grid (and before limit_w, limit_h).
struct Box {
    std::int64_t xa, xb, ya, yb;
    bool empty() const { return xa > xb || ya > yb; }
};
Box clip(const Grid& g, std::int64_t xa, std::int64_t xb, std::int64_t ya, std::int64_t yb) {
    return Box{std::max<std::int64_t>(xa, 0), std::min<std::int64_t>(xb, g.width - 1), std::max<std::int64_t>(ya, 0),
               std::min<std::int64_t>(yb, g.height - 1)};
}

// ---- dissolve ----

void dissolve_grid(const Grid& g, const Box& b, std::int32_t percent) {
    if (b.empty()) return;
    // A point is blackened when u > (100 - percent) / 100 for a uniform u = k / 2^32;
    // for whole k that is k > floor(threshold * 2^32).
    const double threshold = (100.0 - percent) / 100.0;
    const double scaled = threshold * 4294967296.0;
    const std::int64_t limit = threshold < 0 ? -1 : threshold >= 1 ? (std::int64_t{1} << 32)
                                                                     : static_cast<std::int64_t>(scaled);
    if (limit >= (std::int64_t{1} << 32)) return;  // no point can be blackened
    // One generator step gives two points a 32-bit number each; the point keeps its
    // colour through a mask rather than a branch, which would guess wrong half the time.
    std::uint64_t state = st.random;
    const auto keep = [limit](std::uint64_t k) { return static_cast<Color>(0) - static_cast<Color>(
                                                     static_cast<std::int64_t>(k) <= limit); };
    for (std::int64_t y = b.ya; y <= b.yb; ++y) {
        Color* row = g.row(y);
        std::int64_t x = b.xa;
        for (; x + 1 <= b.xb; x += 2) {
            state += GOLDEN;
            const std::uint64_t r = mix64(state);
            row[x] &= keep(r >> 32);
            row[x + 1] &= keep(r & 0xFFFFFFFFu);
        }
        if (x <= b.xb) {
            state += GOLDEN;
            row[x] &= keep(mix64(state) >> 32);
        }
    }
    st.random = state;
}

// ---- smooth ----

inline Color smooth_point(Color c, Color r, Color d, Color g) {
    Color out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t cc = (c >> shift) & 0xFF, rr = (r >> shift) & 0xFF;
        const std::uint32_t dd = (d >> shift) & 0xFF, gg = (g >> shift) & 0xFF;
        out |= ((((cc + rr) >> 1) + ((cc + dd) >> 1) + ((cc + gg) >> 1)) / 3) << shift;
    }
    return out;
}

#ifdef __SSE2__
// smooth_point for four points at a time, x .. x + 3, as long as x + 3 <= last, in
// 16-bit lanes; answers where it stopped. (s * 43691) >> 17 is s / 3 for every sum
// s <= 765 there can be.
std::int64_t smooth_fours(Color* row, const Color* below, std::int64_t x, std::int64_t last) {
    const __m128i zero = _mm_setzero_si128(), third = _mm_set1_epi16(static_cast<short>(43691));
    const __m128i colour_bits = _mm_set1_epi32(0x00FFFFFF);
    const auto averages = [&](__m128i c, __m128i r, __m128i d, __m128i g) {
        const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(c, r), 1),
                                                      _mm_srli_epi16(_mm_add_epi16(c, d), 1)),
                                        _mm_srli_epi16(_mm_add_epi16(c, g), 1));
        return _mm_srli_epi16(_mm_mulhi_epu16(s, third), 1);
    };
    for (; x + 3 <= last; x += 4) {
        // The right neighbours are read before the four points are written.
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 1));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x + 1));
        const __m128i lo = averages(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(r, zero),
                                    _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(g, zero));
        const __m128i hi = averages(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(r, zero),
                                    _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(g, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(_mm_packus_epi16(lo, hi), colour_bits));
    }
    return x;
}
#endif

// Row by row from the top, each from the left, in place: a point reads only its
// right and lower neighbours, which are still unchanged when it is written.
void smooth_grid(const Grid& g, const Box& b) {
    if (b.empty()) return;
    for (std::int64_t y = b.ya; y <= b.yb; ++y) {
        Color* row = g.row(y);
        const Color* below = y + 1 < g.height ? g.row(y + 1) : nullptr;
        // Points whose three neighbours all lie in the grid.
        const std::int64_t inner_end = below ? std::min(b.xb, g.width - 2) : b.xa - 1;
        std::int64_t x = b.xa;
#ifdef __SSE2__
        x = smooth_fours(row, below, x, inner_end);
#endif
        for (; x <= inner_end; ++x) row[x] = smooth_point(row[x], row[x + 1], below[x], below[x + 1]);
        for (; x <= b.xb; ++x) {
            const bool right = x + 1 < g.width;
            const Color r = right ? row[x + 1] : g.outside;
            const Color d = below ? below[x] : g.outside;
            const Color dr = below && right ? below[x + 1] : g.outside;
            row[x] = smooth_point(row[x], r, d, dr);
        }
    }
}

// The picture's area as a grid box, given in canvas numbers.
Box canvas_box(const Grid& g, std::int64_t i0, std::int64_t i1, std::int64_t j0, std::int64_t j1) {
    return clip(g, i0 - 1, i1 - 1, j0 - 1, j1 - 1);
}

}  // namespace

void dissolve(const std::string& target, std::int32_t percent) {
    const bool surface = on_surface(target);
    // The clock seeds the generator once per call.
    st.random = mix64(st.random + platform::tick_count() + GOLDEN);
    if (!surface) {
        const Grid g = canvas_grid();
        const CanvasArea a = drawn_area(current_picture_rect());
        dissolve_grid(g, canvas_box(g, a.i0, a.i1, a.j0, a.j1), percent);
        return;
    }
    // Surface points 1 .. W and 1 .. H; column and row 0 stay.
    const Composition c = begin_composition(true);
    if (c.pixels) {
        const Grid g = bitmap_grid(*c.pixels);
        dissolve_grid(g, clip(g, 1, std::min<std::int64_t>(screen_width(), c.width - 1), 1,
                              std::min<std::int64_t>(screen_height(), c.height - 1)),
                      percent);
    }
    finish_composition(c);
}

void scan_lines(const std::string& target, std::int32_t gap) {
    if (gap < 0) return;  // the rows would never advance
    const bool surface = on_surface(target);
    set_line_style(gap, gap, gap);
    const std::int64_t step = std::int64_t{gap} + 1;
    if (surface) {
        // One black line gap pixels thick per band, in the open buffer if a program
        // holds one, otherwise on the surface, shown when all bands are drawn.
        const bool in_buffer = offscreen_open();
        const platform::Hdc dc = in_buffer ? offscreen_dc() : surface_dc();
        const platform::Pen previous = platform::select_pen(dc, platform::Pen{0, gap, 0});
        const std::int32_t w = screen_width();
        // Bands further below than the pen reaches leave the pixels as they are, however
        // far down the surface rectangle says it goes.
        const std::int64_t last = std::min<std::int64_t>(screen_height(), std::int64_t{platform::dc_extent(dc).bottom} + gap);
        for (std::int64_t y = 1; y <= last; y += step) {
            platform::move_to(dc, 1, static_cast<std::int32_t>(y));
            platform::line_to(dc, w, static_cast<std::int32_t>(y));
        }
        platform::select_pen(dc, previous);
        if (!in_buffer) platform::present_now();
    } else {
        // One canvas row per band, whatever the gap; bands above the canvas are
        // stepped over, not walked.
        const CanvasArea full = drawn_area(current_picture_rect());
        const CanvasArea a = in_canvas(full);
        std::int64_t y = full.j0;
        if (y < 1) y += (1 - y + step - 1) / step * step;
        if (a.i0 <= a.i1)
            for (; y <= a.j1; y += step) {
                Color* row = canvas_row(static_cast<std::int32_t>(y));
                std::fill(row + (a.i0 - 1), row + a.i1, Color{0});
            }
    }
    set_line_style(1, 1, 1);
}

void smooth(const std::string& target) {
    if (!on_surface(target)) {
        // Points x1 + 1 .. x2 - 1 and y1 + 1 .. y2 - 1.
        const PictureRect r = current_picture_rect();
        const Grid g = canvas_grid();
        smooth_grid(g, canvas_box(g, std::int64_t{r.x1} + 1, std::int64_t{r.x2} - 1, std::int64_t{r.y1} + 1,
                                  std::int64_t{r.y2} - 1));
        return;
    }
    const std::int64_t xb = std::int64_t{screen_width()} - 2, yb = std::int64_t{screen_height()} - 2;
    const Composition c = begin_composition(true);
    if (!c.pixels) return;
    if (c.in_buffer || c.whole_surface) {
        const Grid g = bitmap_grid(*c.pixels);
        smooth_grid(g, clip(g, 1, std::min<std::int64_t>(xb, c.width - 1), 1, std::min<std::int64_t>(yb, c.height - 1)));
        finish_composition(c);
        return;
    }
    // The window's pixels do not cover the surface's W x H: a real buffer gives the
    // neighbours beyond them the values a buffer holds there.
    begin_offscreen();
    if (platform::Bitmap* b = platform::dc_target(offscreen_dc())) {
        const Grid g = bitmap_grid(*b);
        smooth_grid(g, clip(g, 1, xb, 1, yb));
    }
    end_offscreen();
}

void reset_filters_state() { st = FilterState{}; }

}  // namespace diridodur
