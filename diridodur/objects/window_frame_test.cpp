#include "diridodur/objects/window_frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/window_frame_layout_internal.h"  // where the frame's skin pieces go
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"
#include "tests/test_skin.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;
using test_skin::rgb;

const Color PANEL = make_color(208, 219, 241);
const Color DESK = make_color(20, 40, 90);

FramePieces all_pieces(std::int32_t size) {
    const PieceSize s{size, size};
    return FramePieces{s, s, s, s, s, s, s, s, s, s, s, s, s};
}

TEST(WindowFrameLayout, TileCountsOfTheTenPixelSkin) {
    struct Case {
        std::int32_t width, height;
        FrameLayout expected;  // nB, room, hin, nT, nR, Wf, Hf, nL, nD
    };
    const Case cases[] = {
        {200, 150, {6, 110, 130, 11, 13, 200, 150, 15, 18}},
        {205, 159, {6, 115, 139, 11, 13, 200, 150, 15, 18}},
        {50, 25, {6, -40, 5, -4, 0, 50, 20, 3, 3}},  // narrower than the fixed pieces
        {0, 0, {6, -90, -20, -9, -2, 0, 0, 0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const FrameLayout f = window_frame_layout(all_pieces(10), c.width, c.height);
        EXPECT_EQ(f.button_tiles, c.expected.button_tiles);
        EXPECT_EQ(f.room, c.expected.room);
        EXPECT_EQ(f.inner_height, c.expected.inner_height);
        EXPECT_EQ(f.title_tiles, c.expected.title_tiles);
        EXPECT_EQ(f.right_tiles, c.expected.right_tiles);
        EXPECT_EQ(f.frame_width, c.expected.frame_width);
        EXPECT_EQ(f.frame_height, c.expected.frame_height);
        EXPECT_EQ(f.left_tiles, c.expected.left_tiles);
        EXPECT_EQ(f.bottom_tiles, c.expected.bottom_tiles);
    }
}

TEST(WindowFrameLayout, PiecesOfNoSizeAddNoTilesInsteadOfDividing) {
    const FrameLayout none = window_frame_layout(all_pieces(0), 200, 150);
    EXPECT_EQ(none.button_tiles, 3);
    EXPECT_EQ(none.title_tiles, 0);
    EXPECT_EQ(none.right_tiles, 0);
    EXPECT_EQ(none.left_tiles, 3);
    EXPECT_EQ(none.bottom_tiles, 0);
    EXPECT_EQ(none.frame_width, 0);
    FramePieces p = all_pieces(10);
    p.title_tile = {0, 10};
    p.right_edge = {10, 0};
    const FrameLayout some = window_frame_layout(p, 200, 150);
    EXPECT_EQ(some.title_tiles, 0);
    EXPECT_EQ(some.right_tiles, 0);
    EXPECT_EQ(some.frame_width, 90);
    EXPECT_EQ(some.frame_height, 20);
    EXPECT_EQ(some.bottom_tiles, 7);
    // Extreme sizes wrap rather than overflow.
    const FrameLayout huge = window_frame_layout(all_pieces(INT_MAX), INT_MIN, INT_MAX);
    EXPECT_EQ(huge.button_tiles, 3);  // 3 * INT_MAX wraps to INT_MAX - 2
    const FrameLayout negative = window_frame_layout(all_pieces(-1), INT_MIN, INT_MIN);
    EXPECT_EQ(negative.button_tiles, 6);
}

TEST(WindowFrameLayout, TitlesAreShortenedByTheWidthOfAnA) {
    const std::string twenty = "abcdefghijklmnopqrst";
    struct Case {
        std::int32_t title_width, room, a_width;
        std::string shown;
    };
    const Case cases[] = {
        {150, 110, 8, "abcdefghijklm.."},  // k = 20 - 40 div 8 - 2 = 13
        {100, 110, 8, twenty},
        {110, 110, 8, twenty},
        {111, 110, 8, "abcdefghijklmnopqr.."},  // 1 div 8 = 0
        {238, 110, 8, "ab.."},                  // k = 2
        {246, 110, 8, ".."},                    // k = 1
        {400, 110, 8, ".."},
        {150, 110, 0, "abcdefghijklmnopqr.."},  // no width to divide by: the quotient is 0
        {150, -2000000000, 1, ".."},
        {INT_MAX, INT_MIN, 1, ".."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown_title(twenty, c.title_width, c.room, c.a_width), c.shown) << c.title_width << " in " << c.room;
    EXPECT_EQ(shown_title("", 0, -5, 8), "..");
    EXPECT_EQ(shown_title("", 0, 0, 8), "");
}

class WindowFrame : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("frames", 230, 180, 0));
        clear_screen();
        reset_objects(1);
        clear_to_color(DESK);
    }
};

// The example skin: every piece answers 10 for "SIZEX" and "SIZEY" (11 pixels drawn).
TEST_F(WindowFrame, ActiveLook) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 11);
    paint_window("Hueprobe", 1, 10, 10, 200, 150);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "window_frame_active"));
}

TEST_F(WindowFrame, InactiveLook) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 11);
    paint_window("Hueprobe", 0, 10, 10, 200, 150);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "window_frame_inactive"));
}

TEST_F(WindowFrame, LongTitleIsShortened) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 11);
    const std::string title = "Hueprobe colour picker window title";
    ASSERT_EQ(text_width(title), 289);
    ASSERT_EQ(text_width("A"), 11);
    EXPECT_EQ(shown_title(title, 289, 110, 11), "Hueprobe colour p..");  // k = 35 - 179 div 11 - 2
    paint_window(title, 1, 10, 10, 200, 150);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "window_frame_long_title"));
}

TEST_F(WindowFrame, PiecesLandWhereTheCountsPutThem) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 11);
    const std::int32_t x = 10, y = 10;
    paint_window("", 1, x, y, 205, 150);
    struct Spot {
        std::int32_t dx, dy;
        Color c;
    };
    const Spot spots[] = {
        {2, 2, rgb(200, 40, 40)},      // upleft at (x, y)
        {12, 2, rgb(230, 120, 40)},    // first title tile at x + 10
        {112, 2, rgb(230, 120, 40)},   // eleventh title tile at x + 110
        {122, 2, rgb(230, 200, 40)},   // uptransection at x + 120
        {134, 2, rgb(250, 250, 250)},  // btnminimize at x + 132
        {146, 2, rgb(180, 250, 250)},  // btnmaximize at x + 144
        {158, 2, rgb(250, 60, 60)},    // btnexit at x + 156
        {172, 2, rgb(40, 160, 200)},   // the last button-area tile (x + 130 + 5 * 10) beside upright's
        {192, 2, rgb(40, 80, 220)},    // upright at x + 200 - 10
        {192, 12, rgb(110, 40, 220)},  // right edge from y + 10
        {192, 132, rgb(110, 40, 220)},
        {2, 12, rgb(120, 200, 40)},    // left edge from y + 10
        {2, 142, rgb(40, 160, 80)},    // downleft at y + 150 - 10
        {2, 155, rgb(120, 200, 40)},   // the left edge goes on 10 pixels below the frame
        {12, 142, rgb(200, 40, 200)},  // bottom edge
        {182, 142, rgb(200, 40, 200)},
        {192, 142, rgb(220, 40, 120)},  // downright
        {100, 80, PANEL},
        {202, 80, DESK},               // the frame is 200 wide although 205 were asked for
        {2, 163, DESK},
    };
    for (const Spot& s : spots) EXPECT_EQ(pixel_at(x + s.dx, y + s.dy), s.c) << s.dx << "," << s.dy;
}

TEST_F(WindowFrame, PiecesOfNoSizeAndMissingPiecesPaintSafely) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 1);  // every "SIZEX" and "SIZEY" is 0
    paint_window("Zero", 1, 20, 20, 150, 100);
    EXPECT_EQ(pixel_at(21, 21), rgb(20, 20, 20));
    EXPECT_EQ(text_y(), 0);
    reset_objects(1);  // now no piece is in the store at all
    clear_to_color(DESK);
    paint_window("Missing", 0, 20, 20, 150, 100);
    EXPECT_EQ(text_y(), 0);
}

TEST_F(WindowFrame, FarAndHugeWindowsCostOnlyWhatIsVisible) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 2);  // one-pixel steps: 2e9 tiles if nothing were skipped
    const auto start = std::chrono::steady_clock::now();
    paint_window("huge", 1, 0, 0, 2000000000, 2000000000);
    paint_window(std::string(10000, 'T'), 0, -2000000000, -2000000000, INT_MAX, INT_MAX);
    paint_window("far", 1, 2000000000, 2000000000, 100, 100);
    paint_window("reversed", 1, 200, 150, -300, -400);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(pixel_at(1, 1), rgb(20, 20, 20));  // the first window's corner
}

}  // namespace
}  // namespace diridodur
