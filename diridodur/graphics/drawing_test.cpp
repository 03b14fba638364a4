/*
 * Drives the drawing calls on a 200 by 300 headless window and checks the result by reading pixels
 * back, singly or by counting a colour over the whole surface. The fixture opens a window for each
 * of its tests, and untouched pixels are expected to read 0, which is why "nothing drawn here" is
 * written as a comparison with 0. Besides the shapes, the tests pin down the state that calls
 * share: the drawing colour, the background record, the pen width and the recorded screen size.
 */
#include "diridodur/graphics/drawing.h"

#include <gtest/gtest.h>

#include <climits>

#include "diridodur/graphics/drawing_internal.h"
#include "diridodur/graphics/line_style_internal.h"  // the pen width a call leaves behind
#include "diridodur/graphics/main_window.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

// Red sits in the lowest byte and blue in the third, the reverse of the RRGGBB order used in HTML.
constexpr Color RED = 0x0000FF;
constexpr Color GREEN = 0x00FF00;
constexpr Color BLUE = 0xFF0000;

class Drawing : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test draws
        // without a window.
        ASSERT_TRUE(open_main_window("drawing", 200, 300, 0));
    }
    // Scans the whole surface, so a test can also catch pixels painted where none belong.
    static int count(Color c) {
        int n = 0;
        for (Color p : hl::window_pixels().pixels) n += p == c;
        return n;
    }
};

TEST(Colors, MakeColorKeepsTheLowEightBitsOfEachComponent) {
    struct Case {
        std::int32_t r, g, b;
        Color expected;
    };
    // Only the low byte survives: 300 is 0x12C, which leaves 0x2C or 44, and 44 * 256 is 11264;
    // 257 leaves 1, which in the blue byte is 65536.
    const Case cases[] = {
        {255, 0, 0, 255}, {0, 0, 257, 65536}, {0, 300, 0, 11264}, {-1, 0, 0, 255}, {256, 256, 256, 0},
        {0x12, 0x34, 0x56, 0x563412},
    };
    for (const Case& c : cases) EXPECT_EQ(make_color(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(red_of(0x123456), 0x56);
    EXPECT_EQ(green_of(0x123456), 0x34);
    EXPECT_EQ(blue_of(0x123456), 0x12);
    EXPECT_EQ(red_of(INVALID_COLOR), 255);  // an off-surface read comes apart as white
    EXPECT_EQ(blue_of(INVALID_COLOR), 255);
}

TEST_F(Drawing, PixelsReadBackAndOffSurfaceReadsAreInvalid) {
    set_pixel(0, 0, RED);
    set_pixel_v(199, 299, GREEN);
    set_pixel(-1, -1, BLUE);  // reaches the platform, which ignores it
    set_pixel(200, 5, BLUE);
    EXPECT_EQ(get_pixel(0, 0), RED);
    EXPECT_EQ(get_pixel(199, 299), GREEN);
    EXPECT_EQ(get_pixel(-1, 0), INVALID_COLOR);
    EXPECT_EQ(get_pixel(200, 0), INVALID_COLOR);
    EXPECT_EQ(get_pixel(0, 300), INVALID_COLOR);
    EXPECT_EQ(count(BLUE), 0);
}

TEST_F(Drawing, EdgeGuardRefusesOnlyWhenTheShapeSpansAllFourEdges) {
    struct Case {
        std::int32_t x1, y1, x2, y2;
        bool beyond;
    };
    // The comparisons are strict: on this surface x2 must exceed 200 and y2 must exceed 300, so
    // 201 and 301 count as beyond while 200 or 300 does not. One edge not passed is enough for the
    // answer false.
    const Case cases[] = {
        {-1, -1, 201, 301, true},  {0, -1, 201, 301, false}, {-1, -1, 200, 301, false},
        {-1, -1, 201, 300, false}, {-10, 0, 210, 0, false},  {-1, -1, -1, -1, false},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beyond_all_edges(c.x1, c.y1, c.x2, c.y2), c.beyond) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(Drawing, LinesReachingPastEdgesAreDrawnButNotThoseSpanningAllFour) {
    draw_line(-10, 0, 210, 0, RED);
    for (int x = 0; x < 200; ++x) ASSERT_EQ(pixel_at(x, 0), RED) << x;
    EXPECT_EQ(count(RED), 200);
    // This diagonal would cross the surface, yet it passes all four edges and so must leave no
    // green pixel.
    draw_line(-1, -1, 201, 301, GREEN);
    EXPECT_EQ(count(GREEN), 0);
}

TEST_F(Drawing, RectangleOutlinePaintsEveryCorner) {
    draw_rectangle(10, 20, 30, 40, RED);
    for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {30, 40}, {10, 40}}) EXPECT_EQ(pixel_at(x, y), RED) << x << "," << y;
    // Both corners are inclusive, so the box is 21 by 21; its four sides of 21 pixels share four
    // corners, giving 84 - 4 = 80.
    EXPECT_EQ(count(RED), 2 * 20 + 2 * 20);
    EXPECT_EQ(pixel_at(20, 30), 0u);
}

TEST_F(Drawing, FillRectangleWithReversedCornersDrawsOnlyTheOutline) {
    // With x1 above x2 there is no column to fill, but the border is still drawn.
    fill_rectangle(10, 10, 5, 20, RED, GREEN);
    EXPECT_EQ(count(GREEN), 0);
    EXPECT_GT(count(RED), 0);
}

TEST_F(Drawing, FillRectangleIsAPlainBlockWithEqualColours) {
    fill_rectangle(20, 30, 60, 50, BLUE, BLUE);
    // Columns 20 to 60 and rows 30 to 50 count both ends: 41 by 21.
    EXPECT_EQ(count(BLUE), 41 * 21);
    EXPECT_EQ(pixel_at(19, 30), 0u);
    EXPECT_EQ(pixel_at(61, 50), 0u);
    fill_rectangle(100, 100, 120, 110, RED, GREEN);
    EXPECT_EQ(pixel_at(100, 100), RED);
    EXPECT_EQ(pixel_at(110, 105), GREEN);
}

// The block fill must give exactly what one vertical line per column gives.
TEST_F(Drawing, FillRectangleEqualsOneLinePerColumn) {
    // Covers ordinary, reversed, single-column and single-row boxes. The last one passes the left,
    // top and right edges but not the bottom, so the edge guard lets it through.
    const std::int32_t cases[][4] = {{5, 5, 40, 60}, {40, 60, 5, 5}, {5, 60, 40, 5}, {7, 9, 7, 30}, {3, 8, 20, 8}, {-30, -5, 250, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << "," << c[2] << "," << c[3]);
        clear_to_color(0);
        fill_rectangle(c[0], c[1], c[2], c[3], RED, GREEN);
        // Copied before the next clear, since the same surface is drawn again for the comparison.
        const std::vector<Color> block = hl::window_pixels().pixels;
        clear_to_color(0);
        // The fill goes first and the outline second, so that the border colour wins where they
        // overlap. Reversed x corners make this loop run zero times.
        for (std::int32_t x = c[0]; x <= c[2]; ++x) draw_line(x, c[1], x, c[3], GREEN);
        draw_rectangle(c[0], c[1], c[2], c[3], RED);
        EXPECT_EQ(hl::window_pixels().pixels, block);
    }
}

TEST_F(Drawing, WideLineStyleWidensEveryFillColumn) {
    set_line_style(1, 1, 5);
    fill_rectangle(50, 50, 50, 80, GREEN, GREEN);  // one column, five pixels wide
    // A width of 5 centred on column 50 reaches two pixels to each side, 48 to 52.
    for (int x = 48; x <= 52; ++x) EXPECT_EQ(pixel_at(x, 65), GREEN) << x;
    EXPECT_EQ(pixel_at(47, 65), 0u);
    EXPECT_EQ(pixel_at(53, 65), 0u);
    // Corners far outside the surface cost no more than the visible columns.
    fill_rectangle(-2000000000, 10, 2000000000, 20, RED, RED);
    // Rows 10 to 20 stay inside the surface, so the guard does not refuse this very wide block.
    EXPECT_EQ(pixel_at(0, 15), RED);
    EXPECT_EQ(pixel_at(199, 15), RED);
}

TEST_F(Drawing, CircleFitsItsBoxAndRadiusZeroIsAccepted) {
    draw_circle(100, 100, 20, RED);
    EXPECT_EQ(pixel_at(100, 80), RED);   // top
    EXPECT_EQ(pixel_at(80, 100), RED);   // left
    EXPECT_EQ(pixel_at(100, 120), 0u);   // the bottom edge of the box is left out
    EXPECT_EQ(pixel_at(100, 119), RED);
    EXPECT_EQ(pixel_at(100, 100), 0u);   // nothing filled
    draw_circle(50, 50, 0, GREEN);
    // No pixels are checked for the extreme radii; the calls only have to return.
    draw_circle(50, 50, INT_MAX, GREEN);
    draw_circle(50, 50, -INT_MAX, GREEN);
    set_draw_color(BLUE);
    draw_circle_current(150, 200, 10);
    EXPECT_EQ(pixel_at(150, 190), BLUE);
}

TEST_F(Drawing, ClearToColorFillsAndBecomesTheDrawingAndBackgroundColour) {
    set_line_style(1, 1, 3);
    clear_to_color(RED);
    EXPECT_EQ(count(RED), 200 * 300);
    EXPECT_EQ(get_draw_color(), RED);
    EXPECT_EQ(background_color_record(), RED);
    // Clearing must leave the pen width set above as it was.
    EXPECT_EQ(line_width(), 3);
    draw_line_current(0, 5, 10, 5);
    EXPECT_EQ(pixel_at(5, 5), RED);
}

TEST_F(Drawing, ReadWindowRectUsesTheOuterEdgesUntilTheNextRefresh) {
    // Moving the window makes its outer right and bottom edges differ from its size: 10 + 200 =
    // 210 and 20 + 300 = 320.
    move_main_window(10, 20);
    read_window_rect();
    EXPECT_EQ(screen_width(), 210);
    EXPECT_EQ(screen_height(), 320);
    // The guard follows the recorded size, so 201 and 301 no longer lie past the edges of 210 and
    // 320.
    EXPECT_FALSE(beyond_all_edges(-1, -1, 201, 301));
    refresh_surface();
    EXPECT_EQ(screen_width(), 200);
    EXPECT_EQ(screen_height(), 300);
}

TEST_F(Drawing, PaintDesktopShowsBlack) {
    // Red first, so that the black counted afterwards can only come from the call under test.
    clear_to_color(RED);
    paint_desktop();
    EXPECT_EQ(count(0), 200 * 300);
}

}  // namespace
}  // namespace diridodur
