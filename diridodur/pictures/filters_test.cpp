#include "diridodur/pictures/filters.h"

#include <algorithm>
#include <vector>

#include "diridodur/graphics/line_style_internal.h"  // the pen width scan_lines leaves
#include "diridodur/pictures/effects_test_support.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"  // its reset, between cases

namespace diridodur {
namespace {

using namespace effects_test;
using test_support::pixel_at;

constexpr Color WHITE = 0xFFFFFF;

class Filters : public EffectsTest {
protected:
    // Every surface point gets the pattern colour of its position.
    static void pattern_surface() {
        for (int y = 0; y < screen_height(); ++y)
            for (int x = 0; x < screen_width(); ++x) set_pixel(x, y, pattern(x, y));
    }
    static int black_in(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        int n = 0;
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y) n += get_canvas_pixel(x, y) == 0;
        return n;
    }
};

TEST_F(Filters, DissolveOfTheScreenKeepsColumnAndRowZero) {
    pattern_surface();
    const platform::Bitmap before = surface();
    dissolve("SCREEN", 0);
    EXPECT_EQ(differences(surface(), before, "0 %"), 0);
    dissolve("screen", 100);
    platform::Bitmap expected = before;
    for (int y = 1; y < 90; ++y)
        for (int x = 1; x < 120; ++x) expected.pixels[y * 120 + x] = 0;
    EXPECT_EQ(differences(surface(), expected, "100 %"), 0);
}

TEST_F(Filters, DissolveOfANameThatMatchesNothingWorksOnTheScreen) {
    make_picture("p", 0, 0, 9, 9);
    clear_to_color(WHITE);
    dissolve("nothing", 100);
    EXPECT_EQ(pixel_at(5, 5), 0u);
    EXPECT_EQ(pixel_at(0, 5), WHITE);
    EXPECT_EQ(get_canvas_pixel(5, 5), pattern(5, 5));
}

TEST_F(Filters, DissolveBlackensAboutHalfOfAPictureADifferentHalfEachTime) {
    make_picture("p", 0, 0, 99, 99);  // drawn area 100 x 100
    dissolve("p", 50);
    std::vector<bool> first;
    for (int x = 1; x <= 100; ++x)
        for (int y = 1; y <= 100; ++y) first.push_back(get_canvas_pixel(x, y) == 0);
    const int n = black_in(1, 1, 100, 100);
    EXPECT_GT(n, 4600);  // 5000 expected, 50 standard deviations of the count
    EXPECT_LT(n, 5400);
    EXPECT_EQ(black_in(101, 1, 101, 101) + black_in(1, 101, 100, 101), 0);
    // The same call again at the same clock time, on the restored picture.
    paint_pattern(1, 1, 100, 100);
    dissolve("p", 50);
    int same = 0;
    std::size_t k = 0;
    for (int x = 1; x <= 100; ++x)
        for (int y = 1; y <= 100; ++y) same += first[k++] == (get_canvas_pixel(x, y) == 0);
    EXPECT_LT(same, 5400);  // independent halves agree on about half of the points
}

TEST_F(Filters, DissolveOutsideZeroToHundredIsNoneOrAll) {
    make_picture("p", 0, 0, 19, 19);
    dissolve("p", -5);
    EXPECT_EQ(black_in(1, 1, 20, 20), 0);
    dissolve("p", 250);
    EXPECT_EQ(black_in(1, 1, 20, 20), 400);
}

// A picture with drawn rows 1 .. 10 (and columns 1 .. 5).
TEST_F(Filters, ScanLinesOnAPictureBlackenOneRowPerBand) {
    struct Case {
        std::int32_t gap;
        std::vector<int> rows;
    };
    const Case cases[] = {{2, {1, 4, 7, 10}}, {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {20, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        clear_pictures();
        make_picture("p", 0, 0, 4, 9);
        scan_lines("p", c.gap);
        for (int y = 1; y <= 11; ++y) {
            const bool black = std::find(c.rows.begin(), c.rows.end(), y) != c.rows.end();
            for (int x = 1; x <= 6; ++x)
                EXPECT_EQ(get_canvas_pixel(x, y), black && x <= 5 ? 0u : pattern(x, y)) << x << ", " << y;
        }
        EXPECT_EQ(line_width(), 1);
    }
}

TEST_F(Filters, ScanLinesOnTheScreenAreBandsGapPixelsThick) {
    open(640, 480);
    clear_to_color(WHITE);
    set_line_style(1, 1, 7);
    scan_lines("SCREEN", 3);
    EXPECT_EQ(line_width(), 1);
    // Lines at rows 1, 5, ..., 477, each three rows thick: one white row between bands.
    for (int y = 0; y < 480; ++y) {
        const bool black = y <= 478 && y % 4 != 3;
        for (int x : {1, 320, 638}) EXPECT_EQ(pixel_at(x, y), black ? 0u : WHITE) << x << ", " << y;
    }
}

TEST_F(Filters, NegativeGapDoesNothing) {
    make_picture("p", 0, 0, 4, 9);
    clear_to_color(WHITE);
    set_line_style(1, 1, 5);
    scan_lines("p", -1);
    scan_lines("SCREEN", -3);
    EXPECT_EQ(line_width(), 5);
    EXPECT_EQ(black_in(1, 1, 5, 10), 0);
    EXPECT_EQ(pixel_at(5, 5), WHITE);
}

// One point (the picture's area is its drawn area less the last column and row on
// both sides) with chosen colours for it and its three neighbours.
TEST_F(Filters, SmoothAveragesWithRightLowerAndDiagonalNeighbours) {
    struct Case {
        Color point, neighbours, want;
    };
    const Case cases[] = {
        {make_color(0, 0, 0), make_color(255, 255, 255), make_color(127, 127, 127)},
        {make_color(10, 10, 10), make_color(11, 11, 11), make_color(10, 10, 10)},
        {make_color(40, 80, 120), make_color(40, 80, 120), make_color(40, 80, 120)},
        {make_color(0, 100, 255), make_color(255, 101, 0), make_color(127, 100, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.point << " among " << c.neighbours);
        clear_pictures();
        register_picture("p", 0, 0, 3, 3);  // drawn 1 .. 3; smoothed: the point (1, 1) only
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 3; ++y) set_canvas_pixel(x, y, c.neighbours);
        set_canvas_pixel(1, 1, c.point);
        smooth("p");
        EXPECT_EQ(get_canvas_pixel(1, 1), c.want);
        EXPECT_EQ(get_canvas_pixel(2, 2), c.neighbours);
    }
}

TEST_F(Filters, SmoothOfAPictureTwoColumnsWideChangesNothing) {
    make_picture("p", 0, 0, 1, 5);  // x2 - x1 = 1
    set_canvas_pixel(1, 1, WHITE);
    smooth("p");
    EXPECT_EQ(get_canvas_pixel(1, 1), WHITE);
    EXPECT_EQ(get_canvas_pixel(1, 3), pattern(1, 3));
}

// The screen's area is 1 .. W - 2 by 1 .. H - 2, every point from the values before
// the filter: computed here column by column from a copy.
TEST_F(Filters, SmoothOfTheScreenUsesTheValuesBeforeTheFilter) {
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) set_pixel(x, y, make_color(x * 37 + y, y * 53 ^ x, (x * y) & 0xFF));
    const platform::Bitmap before = surface();
    platform::Bitmap expected = before;
    auto at = [&](int x, int y) { return before.pixels[y * 120 + x]; };
    for (int x = 1; x <= 118; ++x)
        for (int y = 1; y <= 88; ++y) {
            std::int32_t parts[3];
            for (int k = 0; k < 3; ++k) {
                auto comp = [k](Color c) { return static_cast<std::int32_t>((c >> (8 * k)) & 0xFF); };
                const std::int32_t c = comp(at(x, y));
                parts[k] = ((c + comp(at(x + 1, y))) / 2 + (c + comp(at(x, y + 1))) / 2 + (c + comp(at(x + 1, y + 1))) / 2) / 3;
            }
            expected.pixels[y * 120 + x] = make_color(parts[0], parts[1], parts[2]);
        }
    smooth("SCREEN");
    EXPECT_EQ(differences(surface(), expected), 0);
}

TEST_F(Filters, SmoothOfASurfaceLargerThanTheWindowReadsTheBufferBeyondIt) {
    // A bordered window reports its outer size until the first refresh: the surface is
    // wider and taller than the window's pixels. The buffer holds black
    // beyond them, which the last column and row are averaged with.
    HeadlessTest::SetUp();
    reset_offscreen_state();
    ASSERT_TRUE(open_main_window("bordered", 40, 60, 1));
    const platform::Bitmap& fb = platform::headless::window_pixels();
    const int w = fb.width, h = fb.height;
    ASSERT_GT(screen_width(), w) << w << "x" << h;
    ASSERT_GT(screen_height(), h);
    ASSERT_GT(h, 6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set_pixel(x, y, WHITE);
    smooth("SCREEN");
    EXPECT_EQ(pixel_at(w - 2, 5), WHITE);
    EXPECT_EQ(pixel_at(w - 1, 5), make_color(169, 169, 169));  // (127 + 255 + 127) / 3
    EXPECT_EQ(pixel_at(w - 1, h - 1), make_color(127, 127, 127));
}

}  // namespace
}  // namespace diridodur
