/*
 * Checks scaling against a slow reference that works each result out from its definition, so the
 * weights and reciprocal division in the library are compared with plain sums. Whole results and
 * parts of them are compared first, then the row-by-row reduction is compared with
 * resample_colours. The fixture tests go through the canvas and the surface, which adds clipping
 * and the picture's drawn area.
 */
#include "diridodur/pictures/picture_scaling.h"

#include <algorithm>
#include <vector>

#include "diridodur/pictures/effects_test_support.h"
#include "diridodur/pictures/picture_scaling_internal.h"

namespace diridodur {
namespace {

using namespace effects_test;

TEST(FitSize, KeepsProportionsNeverEnlargesAndRoundsTheShorterSide) {
    struct Case {
        std::int32_t w, h, mw, mh, want_w, want_h;
    };
    // The limiting side follows from comparing mw * h with mh * w, not from the picture's longer
    // side: 4096 x 4096 is limited by the height because 830 * 4096 is more than 676 * 4096.
    const Case cases[] = {
        {4032, 3024, 830, 676, 830, 623},   // 622.5 rounds up
        {3024, 4032, 830, 676, 507, 676},   // portrait: the height limits
        {6000, 4000, 830, 676, 830, 553},
        {4096, 4096, 830, 676, 676, 676},
        {2013, 2241, 830, 676, 607, 676},
        {640, 480, 830, 676, 640, 480},     // fits: kept
        {830, 676, 830, 676, 830, 676},
        {10000, 1, 100, 100, 100, 1},       // never below one pixel
        {0, 10, 100, 100, 0, 0},
        {10, 10, 0, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " into " << c.mw << " x " << c.mh);
        const PictureSize s = fit_size(c.w, c.h, c.mw, c.mh);
        EXPECT_EQ(s.width, c.want_w);
        EXPECT_EQ(s.height, c.want_h);
    }
}

// Area averaging by its definition: every source pixel cut into dw x dh equal parts,
// each result the mean of sw x sh of those parts, rounded half up.
std::vector<Color> by_definition(const std::vector<Color>& src, int sw, int sh, int dw, int dh) {
    std::vector<Color> out(static_cast<std::size_t>(dw) * dh);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            std::uint64_t sum[3] = {0, 0, 0};
            if (dw <= sw && dh <= sh) {
                // u and v count parts, so part (u, v) belongs to source pixel (u / dw, v / dh).
                // For 7 -> 3, result 1 takes parts 7..13: two of pixel 2, three of pixel 3 and two
                // of pixel 4, 7 in all.
                for (int v = y * sh; v < (y + 1) * sh; ++v)
                    for (int u = x * sw; u < (x + 1) * sw; ++u) {
                        const Color c = src[static_cast<std::size_t>(v / dh) * sw + u / dw];
                        for (int k = 0; k < 3; ++k) sum[k] += c >> (8 * k) & 0xFF;
                    }
                const std::uint64_t n = std::uint64_t(sw) * sh;
                out[static_cast<std::size_t>(y) * dw + x] =
                    Color((sum[0] + n / 2) / n | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n << 16);
            } else {  // growing: blocks
                // For 3 -> 7 the source columns are 0, 0, 0, 1, 1, 2, 2. Blocks are used on both
                // axes here, so a case that grows one axis and shrinks the other would not match
                // resample_colours, which averages along the shrinking one.
                out[static_cast<std::size_t>(y) * dw + x] = src[static_cast<std::size_t>(y * sh / dh) * sw + x * sw / dw];
            }
        }
    return out;
}

std::vector<Color> small_pattern(int w, int h) {
    std::vector<Color> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(y) * w + x] = make_color(37 * x + 11 * y, 255 - 23 * y, (x * y * 29) % 256);
    return p;
}

TEST(ResampleColours, MatchesTheAreaMeanAndWholePixelBlocks) {
    struct Case {
        int sw, sh, dw, dh;
    };
    // Equal sizes are copied straight across. Reductions divide by sw * sh, 35 for 7 x 5, through
    // a reciprocal, while enlargements have a total of 1 and divide plainly.
    const Case cases[] = {{7, 5, 3, 2}, {7, 5, 7, 5}, {6, 4, 3, 2}, {5, 3, 4, 3}, {7, 5, 1, 1},
                          {3, 2, 7, 5}, {2, 2, 6, 4}, {3, 1, 9, 1},
                          {301, 217, 83, 61}};  // uneven weights over a large total
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << " x " << c.sh << " -> " << c.dw << " x " << c.dh);
        const std::vector<Color> src = small_pattern(c.sw, c.sh);
        const std::vector<Color> want = by_definition(src, c.sw, c.sh, c.dw, c.dh);
        // The filler has a nonzero top byte, which no result has, so a pixel left unwritten cannot
        // pass for a right one.
        std::vector<Color> got(want.size(), 0xDEADBEEF);
        resample_colours(src.data(), c.sw, c.sh, c.sw, c.dw, c.dh, 0, 0, c.dw, c.dh, got.data(), c.dw);
        EXPECT_EQ(got, want);
        // A part of the result alone is the same part of the whole.
        if (c.dw > 1 && c.dh > 1) {
            std::vector<Color> part(static_cast<std::size_t>(c.dw - 1) * (c.dh - 1));
            // The part has its own stride, c.dw - 1, and its pixel (0, 0) is result (1, 1) of the
            // whole.
            resample_colours(src.data(), c.sw, c.sh, c.sw, c.dw, c.dh, 1, 1, c.dw - 1, c.dh - 1, part.data(), c.dw - 1);
            for (int y = 1; y < c.dh; ++y)
                for (int x = 1; x < c.dw; ++x)
                    EXPECT_EQ(part[static_cast<std::size_t>(y - 1) * (c.dw - 1) + x - 1], want[static_cast<std::size_t>(y) * c.dw + x]);
        }
    }
}

// Fed a row at a time, the reduction writes what resample_colours writes.
TEST(ResampleColours, RowByRowReductionGivesTheSameResult) {
    // No case grows, since begin_row_reduction refuses that. In 9 -> 4 rows, source row 2
    // straddles two results: one quarter goes to result row 0 and three quarters to row 1. At 7 x
    // 5 -> 7 x 5 the reduction still averages where resample_colours copies, and both must agree.
    const int cases[][4] = {{7, 5, 3, 2}, {7, 5, 7, 5}, {6, 4, 3, 2}, {7, 5, 1, 1}, {5, 9, 5, 4}, {301, 217, 83, 61}};
    for (const auto& c : cases) {
        const int sw = c[0], sh = c[1], dw = c[2], dh = c[3];
        SCOPED_TRACE(testing::Message() << sw << " x " << sh << " -> " << dw << " x " << dh);
        const std::vector<Color> src = small_pattern(sw, sh);
        // got is one colour longer than the result, so a write just past the end changes the
        // marker in back().
        std::vector<Color> want(static_cast<std::size_t>(dw) * dh), got(want.size() + 1, 0xDEADBEEF);
        // Has to finish before begin_row_reduction: both use the same shared weights and sums, so
        // a call between two rows would spoil the reduction under way.
        resample_colours(src.data(), sw, sh, sw, dw, dh, 0, 0, dw, dh, want.data(), dw);
        ASSERT_TRUE(begin_row_reduction(sw, sh, dw, dh, got.data(), dw));
        for (int y = 0; y < sh; ++y) reduce_next_row(src.data() + static_cast<std::size_t>(y) * sw);
        reduce_next_row(src.data());  // one row too many writes nothing
        EXPECT_EQ(got.back(), 0xDEADBEEF);
        got.pop_back();
        EXPECT_EQ(got, want);
    }
    std::vector<Color> out(4);
    // One axis that grows is enough for a refusal, even though the height shrinks here.
    EXPECT_FALSE(begin_row_reduction(2, 2, 3, 1, out.data(), 3));  // never enlarges
}

class PictureScaling : public EffectsTest {};

TEST_F(PictureScaling, ScaledDrawShowsTheDrawnAreaResampledAndClipped) {
    make_picture("p", 10, 20, 16, 24);  // drawn area canvas columns 11..17, rows 21..25: 7 x 5
    std::vector<Color> src;
    for (int y = 21; y <= 25; ++y)
        for (int x = 11; x <= 17; ++x) src.push_back(pattern(x, y));
    struct Case {
        int x, y, w, h;
    };
    // Reduced inside the window, enlarged over its top-left corner.
    const Case cases[] = {{30, 40, 3, 2}, {-4, -3, 21, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.x << ", " << c.y);
        clear_screen();
        draw_picture_scaled("p", c.x, c.y, c.w, c.h);
        // At (-4, -3) the first visible result is column 4, row 3. Blocks are 3 x 3, so surface
        // pixel (0, 0) shows source column 1, row 1, counted from 0.
        const std::vector<Color> want = by_definition(src, 7, 5, c.w, c.h);
        const platform::Bitmap s = surface();
        // Wrong pixels are counted over the whole surface, so drawing outside the rectangle fails
        // too, with one failure per case.
        int wrong = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const Color expect = inside ? want[static_cast<std::size_t>(y - c.y) * c.w + (x - c.x)] : 0;
                wrong += s.pixels[static_cast<std::size_t>(y) * s.width + x] != expect;
            }
        EXPECT_EQ(wrong, 0);
    }
    clear_screen();
    draw_picture_scaled("nothing", 0, 0, 10, 10);
    draw_picture_scaled("p", 0, 0, 0, 10);
    const platform::Bitmap s = surface();
    EXPECT_EQ(std::count(s.pixels.begin(), s.pixels.end(), 0u), std::ptrdiff_t(s.pixels.size()));
}

// A colour's top byte is no part of what is shown: no result keeps it, at the same
// size no more than reduced or enlarged.
TEST_F(PictureScaling, NoResultKeepsTheTopByte) {
    std::vector<Color> src = small_pattern(4, 3);
    for (Color& c : src) c |= 0xAB000000u;
    // One size for each way through resample_colours: a masked copy, an average and blocks.
    const int sizes[][2] = {{4, 3}, {2, 1}, {8, 6}};
    for (const auto& d : sizes) {
        SCOPED_TRACE(testing::Message() << "4 x 3 -> " << d[0] << " x " << d[1]);
        std::vector<Color> got(static_cast<std::size_t>(d[0]) * d[1], 0);
        resample_colours(src.data(), 4, 3, 4, d[0], d[1], 0, 0, d[0], d[1], got.data(), d[0]);
        EXPECT_EQ(std::count_if(got.begin(), got.end(), [](Color c) { return (c >> 24) != 0; }), 0);
    }
    make_picture("p", 10, 20, 16, 24);  // 7 x 5 drawn
    // Canvas pixel (11, 21) is the first of the drawn area, so it lands on surface pixel (0, 0).
    // Drawing at 7 x 5 keeps the size and so takes the copying path.
    set_canvas_pixel(11, 21, 0xAB112233u);
    clear_screen();
    draw_picture_scaled("p", 0, 0, 7, 5);
    EXPECT_EQ(surface().pixels[0], 0x00112233u);
}

}  // namespace
}  // namespace diridodur
