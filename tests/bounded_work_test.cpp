// Calls with extreme coordinates: no overflow, no endless loop, and work that follows
// the pixels the surface has rather than the size of a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "diridodur.h"
#include "graphics/text_entry.h"
#include "platform/device_context.h"
#include "platform/headless/headless.h"
#include "platform/input_state.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

constexpr int W = 200, H = 300;
constexpr Color RED = 0x0000FF;

class BoundedWork : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("bounded", W, H, 0));
        clear_screen();
    }
    static std::vector<Color> pixels() { return hl::window_pixels().pixels; }
    static void type(const std::string& letters) {
        for (char c : letters) hl::tap_key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    // Set-pixel calls made by f.
    template <typename F>
    static std::uint64_t pixel_calls(F f) {
        const std::uint64_t before = platform::set_pixel_calls();
        f();
        return platform::set_pixel_calls() - before;
    }
};

TEST_F(BoundedWork, StatusSquareOnAnySurfaceRectangle) {
    const std::vector<Color> blank = pixels();
    for (std::int32_t side : {INT32_MIN + 1, INT32_MIN, INT32_MIN + 5, INT32_MAX, 0}) {
        set_surface_rect(0, 0, side, side);
        draw_status_square(RED);
        EXPECT_EQ(pixels(), blank) << side;
    }
    set_surface_rect(0, 0, W, H);
    draw_status_square(RED);
    EXPECT_EQ(test_support::pixel_at(W - 5, H - 5), RED);
}

TEST_F(BoundedWork, TextPositionAfterEnterStopsAtTheLowestLine) {
    move_text_to(0, INT32_MAX);
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "");
    EXPECT_EQ(text_y(), INT32_MAX);
    type("ab");
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(read_line(), "ab");
    EXPECT_EQ(text_y(), INT32_MAX);
}

TEST_F(BoundedWork, BackspaceAtTheRightmostPositionEnds) {
    const std::vector<Color> blank = pixels();
    move_text_to(INT32_MAX - 10, 0);
    type("dd");
    hl::tap_key(platform::VK_BACK);
    hl::tap_key(platform::VK_BACK);
    hl::tap_key(platform::VK_BACK);
    type("d");
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "d");
    move_text_to(INT32_MAX - 10, 0);
    type("dd");
    hl::tap_key(platform::VK_BACK);
    type("e");
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(read_line(), "de");
    EXPECT_EQ(pixels(), blank);  // all of it far beyond the surface
}

TEST_F(BoundedWork, PicturesDrawOnlyWhatLandsOnTheSurface) {
    register_picture("P", 1, 1, 100, 766);  // 99 x 765 pixels, drawn from (x + 1, y + 1)
    EXPECT_EQ(pixel_calls([] { draw_picture("P", W - 50, H - 50); }), 49u * 49u);
    EXPECT_EQ(pixel_calls([] { draw_picture("P", -60, -700); }), 40u * 66u);
    for (auto [x, y] : {std::pair{INT32_MAX - 50, 0}, {INT32_MIN, 0}, {0, INT32_MAX}, {0, INT32_MIN + 10}, {W, 0}})
        EXPECT_EQ(pixel_calls([x = x, y = y] { draw_picture("P", x, y); }), 0u) << x << "," << y;
}

// A window frame costs the same, and looks the same, wherever the main window has been
// moved to on the desktop: only the surface's own pixels are drawn.
TEST_F(BoundedWork, WindowFrameCostFollowsTheSurfaceNotTheWindowPosition) {
    register_picture("P", 1, 1, 100, 766);
    for (auto [w, h] : {std::pair{100, INT32_MAX}, {INT32_MAX, 100}, {INT32_MAX, INT32_MAX}}) {
        const auto paint_at = [w = w, h = h](std::int32_t window_y) {
            clear_screen();
            find_picture("P");
            move_main_window(0, window_y);
            read_window_rect();
            return pixel_calls([&] { paint_window("", 2, 0, 0, w, h); });
        };
        const std::uint64_t near = paint_at(0);
        const std::vector<Color> shown = pixels();
        EXPECT_EQ(paint_at(1'000'000), near) << w << "x" << h;
        EXPECT_EQ(pixels(), shown) << w << "x" << h;
        EXPECT_LE(near, 20u * W * H) << w << "x" << h;
    }
}

}  // namespace
}  // namespace diridodur

namespace diridodur {
namespace {

// The columns paint exactly what one line per column paints, however far they run.
TEST_F(BoundedWork, ColumnsPaintWhatOneLinePerColumnPaints) {
    for (std::int32_t width : {1, 3, 4})
        for (auto [y1, y2] : {std::pair{50, 60}, {60, 50}, {50, 50}})
            for (auto [x1, x2] : {std::pair{-40, 20}, {-40, -3}, {W - 3, W + 40}, {-9, W + 9}, {5, 4}}) {
                set_line_style(1, 1, width);
                clear_screen();
                for (std::int32_t x = x1; x <= x2; ++x) draw_line(x, y1, x, y2, RED);
                const std::vector<Color> expected = pixels();
                if (y1 != y2 && x1 <= x2 && x2 >= 0 && x1 < W) {
                    EXPECT_NE(std::count(expected.begin(), expected.end(), RED), 0);
                }
                clear_screen();
                draw_columns(x1, x2, y1, y2, RED);
                EXPECT_EQ(pixels(), expected) << width << ": " << x1 << ".." << x2 << " x " << y1 << ".." << y2;
            }
    set_line_style(1, 1, 1);
    // Far beyond 32-bit reach in both directions, in one pass.
    draw_columns(INT32_MIN, INT32_MAX, 0, 10, RED);
    EXPECT_EQ(test_support::pixel_at(W - 1, 9), RED);
}

TEST_F(BoundedWork, ScanLinesBelowTheSurfacePixelsChangeNothing) {
    clear_to_color(RED);
    scan_lines("SCREEN", 3);
    const std::vector<Color> near = pixels();
    clear_to_color(RED);
    set_surface_rect(0, 0, W, INT32_MAX);
    scan_lines("SCREEN", 3);
    EXPECT_EQ(pixels(), near);
}

}  // namespace
}  // namespace diridodur
