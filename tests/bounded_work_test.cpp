// Calls with extreme coordinates: no overflow, no endless loop, and work that follows
// the pixels the surface has rather than the size of a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/graphics/drawing_internal.h"  // the column filler under a huge span
#include "diridodur/graphics/main_window_internal.h"  // surface rectangles no window gives
#include "diridodur/graphics/palette.h"
#include "diridodur/graphics/text_entry.h"
#include "diridodur/platform/raster/device_context.h"  // device contexts below the library
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = diridodur::platform::headless;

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
        const std::uint64_t before = diridodur::platform::set_pixel_calls();
        f();
        return diridodur::platform::set_pixel_calls() - before;
    }
    // Calls that drew through a device context (or took its pixels) made by f.
    template <typename F>
    static std::uint64_t drawing_calls(F f) {
        const std::uint64_t before = diridodur::platform::drawing_calls();
        f();
        return diridodur::platform::drawing_calls() - before;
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

// The blue frame around a surface of any size: its inner edges are worked out without
// overflow (a surface rectangle from read_window_rect can reach INT32_MIN).
TEST_F(BoundedWork, SurfaceFrameOnAnySurfaceRectangle) {
    const Color blue = palette::BLUE;
    for (std::int32_t side : {INT32_MIN, INT32_MIN + 3, INT32_MAX, 0}) {
        clear_screen();
        set_surface_rect(0, 0, side, side);
        draw_surface_frame();
        EXPECT_EQ(test_support::pixel_at(1, 1), blue) << side;
        EXPECT_NE(test_support::pixel_at(W / 2, H / 2), blue) << side;
    }
    clear_screen();
    draw_surface_frame();
    EXPECT_EQ(test_support::pixel_at(W - 4, H / 2), blue);
    EXPECT_EQ(test_support::pixel_at(W / 2, H - 4), blue);
}

TEST_F(BoundedWork, TextPositionAfterEnterStopsAtTheLowestLine) {
    move_text_to(0, INT32_MAX);
    hl::tap_key(diridodur::platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "");
    EXPECT_EQ(text_y(), INT32_MAX);
    type("ab");
    hl::tap_key(diridodur::platform::VK_RETURN);
    EXPECT_EQ(read_line(), "ab");
    EXPECT_EQ(text_y(), INT32_MAX);
}

TEST_F(BoundedWork, BackspaceAtTheRightmostPositionEnds) {
    const std::vector<Color> blank = pixels();
    move_text_to(INT32_MAX - 10, 0);
    type("dd");
    hl::tap_key(diridodur::platform::VK_BACK);
    hl::tap_key(diridodur::platform::VK_BACK);
    hl::tap_key(diridodur::platform::VK_BACK);
    type("d");
    hl::tap_key(diridodur::platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "d");
    move_text_to(INT32_MAX - 10, 0);
    type("dd");
    hl::tap_key(diridodur::platform::VK_BACK);
    type("e");
    hl::tap_key(diridodur::platform::VK_RETURN);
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

namespace diridodur {
namespace {

// A 21 x 21 pattern at canvas (1, 1) registered as "T" (tile steps of 20), and a
// picture 2,000 columns wide as "WIDE" and as the small picture button's look.
void register_loop_pictures() {
    for (std::int32_t i = 1; i <= 21; ++i)
        for (std::int32_t j = 1; j <= 21; ++j) set_canvas_pixel(i, j, make_color(i * 12, j * 12, (i + j) % 2 * 255));
    register_picture("T", 0, 0, 21, 21);
    register_picture("WIDE", 0, 30, 2001, 40);
    register_picture("btns1", 0, 30, 2001, 40);
}

// Loops that draw piece by piece (tiles, picture columns) cost no more than the surface's
// pixels allow, however far the arguments or the surface rectangle reach.
TEST_F(BoundedWork, PieceByPieceLoopsFollowTheSurfacePixels) {
    register_loop_pictures();
    constexpr std::uint64_t TILES = (W / 20 + 2) * (H / 20 + 2);
    constexpr std::uint64_t COLUMNS = W + 2 * (40 / 2 + 2) + 1;  // with the widest pen below
    struct Row {
        const char* what;
        std::function<void()> call;
        std::uint64_t most;
    };
    const Row rows[] = {
        {"tiles, surface rectangle 40,000 square", [] { set_surface_rect(0, 0, 40'000, 40'000); tile_picture("T"); }, TILES},
        {"tiles, surface rectangle to INT32_MAX", [] { set_surface_rect(0, 0, INT32_MAX, INT32_MAX); tile_picture("T"); }, TILES},
        {"picture area far left", [] { fill_picture_area("WIDE", -1'000'000, 10, RED); }, 0},
        {"picture area wrapping past INT32_MAX", [] { fill_picture_area("WIDE", INT32_MAX - 10, 10, RED); }, 0},
        {"picture area far below", [] { fill_picture_area("WIDE", 0, 1'000'000, RED); }, COLUMNS},
        {"picture area over the surface", [] { fill_picture_area("WIDE", -500, 10, RED); }, COLUMNS},
        {"picture area, wide pen", [] { set_line_style(1, 1, 40); fill_picture_area("WIDE", -500, 10, RED); }, COLUMNS},
        {"picture button far right", [] { paint_picture_button("small", "1", 1'000'000, 10); }, 0},
    };
    for (const Row& row : rows) {
        set_surface_rect(0, 0, W, H);
        set_line_style(1, 1, 1);
        EXPECT_LE(drawing_calls(row.call), row.most) << row.what;
    }
}

// What the narrowed loops draw is what the whole loops drew.
TEST_F(BoundedWork, NarrowedLoopsPaintWhatTheWholeLoopsPaint) {
    register_loop_pictures();
    tile_picture("T");
    const std::vector<Color> tiled = pixels();
    EXPECT_NE(std::count(tiled.begin(), tiled.end(), make_color(12, 12, 0)), 0);
    for (std::int32_t far : {40'000, INT32_MAX}) {
        clear_screen();
        set_surface_rect(0, 0, far, far);
        tile_picture("T");
        EXPECT_EQ(pixels(), tiled) << far;
        clear_screen();
        set_surface_rect(0, 0, far, far);
        tile_picture_buffered("T");  // its own loop: on the old code this one never ended
        EXPECT_EQ(pixels(), tiled) << far;
    }
    set_surface_rect(0, 0, W, H);
    for (std::int32_t width : {1, 4, 40})
        for (std::int32_t x : {-2'030, -1'990, -500, W - 15, W + 30}) {
            set_line_style(1, 1, width);
            clear_screen();
            for (std::int64_t i = 1; i <= 2'001; ++i)
                draw_line(static_cast<std::int32_t>(x + i), 10, static_cast<std::int32_t>(x + i), 19, RED);
            const std::vector<Color> expected = pixels();
            clear_screen();
            fill_picture_area("WIDE", x, 10, RED);
            EXPECT_EQ(pixels(), expected) << width << " at " << x;
        }
}

}  // namespace
}  // namespace diridodur
