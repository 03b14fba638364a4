// hueprobe's screen picker driven headless, over a screen image the test sets: the
// magnifier's exact pixels, the ways a pick ends, and a desktop that hides its screen.

#include <gtest/gtest.h>

#include <diridodur/testing.h>

#include "diridodur/platform/system/system.h"
#include "diridodur/platform/window/input_state.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"
#include "hueprobe/magnifier.h"
#include "hueprobe/screen_picker.h"
#include "tests/support.h"

namespace {

namespace hl = diridodur::platform::headless;
namespace dt = diridodur::testing;
using diridodur::platform::Bitmap;
using namespace diridodur;

constexpr int SPACE = dt::KEY_SPACE, P = hueprobe::SCREEN_PICK_KEY, ESCAPE = diridodur::platform::VK_ESCAPE,
              CTRL = diridodur::platform::VK_CONTROL;
constexpr int SPOT_X = 600, SPOT_Y = 500;  // far from the window, where the tests point
constexpr Color SPOT = 0x563412;           // #123456

// A screen of another program: every pixel a colour of its own, #123456 at the spot.
Bitmap other_programs_screen() {
    Bitmap b{1024, 768, std::vector<Color>(1024 * 768)};
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[static_cast<std::size_t>(y) * b.width + x] =
                static_cast<Color>((x * 7) & 0xFF) | static_cast<Color>((y * 13) & 0xFF) << 8 | Color{0x80} << 16;
    b.pixels[static_cast<std::size_t>(SPOT_Y) * b.width + SPOT_X] = SPOT;
    return b;
}

Color at(const Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }

class ScreenPicker : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dt::start_scenario();
        hueprobe::reset_colour_notations();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
    }
    static void run_hueprobe(const hueprobe::Options& options = {}) {
        const dt::RunResult r = dt::run_app([options] { return hueprobe::run_with(options); });
        EXPECT_TRUE(r.ok()) << r.report();
        EXPECT_EQ(r.exit_code, 0);
    }
    // The palette's place in a capture, as a list of its pixels.
    static std::vector<Color> palette_place(const Bitmap& b) {
        std::vector<Color> out;
        for (int y = hueprobe::palette_y() + 1; y <= hueprobe::palette_y() + 42; ++y)
            for (int x = hueprobe::palette_x() + 1; x <= hueprobe::palette_x() + 161; ++x) out.push_back(at(b, x, y));
        return out;
    }
};

TEST_F(ScreenPicker, MagnifierShowsEachScreenPixelAsABlockAndFramesThePointersOwn) {
    const Bitmap screen = other_programs_screen();
    hl::set_screen_image(screen);
    dt::wait(20);
    const std::size_t before = dt::capture();
    dt::move_to(SPOT_X, SPOT_Y);
    dt::tap_key(P);
    dt::wait(100);
    const std::size_t magnified = dt::capture();
    dt::tap_key(ESCAPE);
    dt::wait(100);
    const std::size_t after = dt::capture();
    dt::click("EXIT");
    run_hueprobe();
    const Bitmap& shot = hl::captures()[magnified];
    const int x0 = hueprobe::magnifier_x(), y0 = hueprobe::magnifier_y(), block = hueprobe::MAGNIFIER_BLOCK;
    const int cols = hueprobe::MAGNIFIER_COLUMNS, rows = hueprobe::MAGNIFIER_ROWS;
    const int cx = hueprobe::magnifier_centre_x(), cy = hueprobe::magnifier_centre_y();
    // The frame lies on the neighbours' edge pixels; it is checked below.
    const auto on_frame = [&](int x, int y) {
        return ((x == cx - 1 || x == cx + block) && y >= cy - 1 && y <= cy + block) ||
               ((y == cy - 1 || y == cy + block) && x >= cx - 1 && x <= cx + block);
    };
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const Color want = at(screen, SPOT_X - cols / 2 + col, SPOT_Y - rows / 2 + row);
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx) {
                    const int x = x0 + col * block + dx, y = y0 + row * block + dy;
                    if (on_frame(x, y)) continue;
                    SCOPED_TRACE(::testing::Message() << "block " << col << "," << row << " pixel " << dx << "," << dy);
                    ASSERT_EQ(at(shot, x, y), want);
                }
        }
    EXPECT_EQ(at(shot, cx, cy), SPOT);
    for (int i = -1; i <= block; ++i) {  // the frame, one pixel outside the block; white over a dark colour
        SCOPED_TRACE(i);
        EXPECT_EQ(at(shot, cx + i, cy - 1), palette::WHITE);
        EXPECT_EQ(at(shot, cx + i, cy + block), palette::WHITE);
        EXPECT_EQ(at(shot, cx - 1, cy + i), palette::WHITE);
        EXPECT_EQ(at(shot, cx + block, cy + i), palette::WHITE);
    }
    EXPECT_EQ(at(shot, hueprobe::palette_x() + 1, hueprobe::palette_y() + 1), palette::BLACK);  // beside the band
    EXPECT_EQ(at(shot, 100, 210), SPOT);  // the swatch follows
    // Escape kept the colour there was, and the palette is back.
    EXPECT_EQ(object_value("RGB"), "0,0,0");
    EXPECT_EQ(at(hl::captures()[after], 100, 210), at(hl::captures()[before], 100, 210));
    EXPECT_EQ(palette_place(hl::captures()[after]), palette_place(hl::captures()[before]));
}

TEST_F(ScreenPicker, PixelsOffTheScreenShowAndPickAsWhite) {
    hl::set_screen_image(other_programs_screen());
    dt::move_to(1023, 0);  // the corner: most of the band lies off the screen
    dt::tap_key(P);
    dt::wait(100);
    const std::size_t magnified = dt::capture();
    dt::tap_key(SPACE);
    dt::wait(200);
    dt::click("EXIT");
    run_hueprobe();
    const Bitmap& shot = hl::captures()[magnified];
    EXPECT_EQ(at(shot, hueprobe::magnifier_x(), hueprobe::magnifier_y()), palette::WHITE);
    EXPECT_EQ(at(shot, hueprobe::magnifier_centre_x(), hueprobe::magnifier_centre_y()), at(other_programs_screen(), 1023, 0));
}

// Every way of taking the colour gives the same boxes and read-outs, and Ctrl+C copies
// them; the palette is back afterwards.
TEST_F(ScreenPicker, SpacePAndAClickEachTakeTheColour) {
    struct Case {
        const char* name;
        bool anywhere;
        int start;
        int take;  // a key, or 0 for a click of the left button
    };
    for (const Case& c : {Case{"P then space", false, P, SPACE}, Case{"P then P", false, P, P},
                          Case{"P then a click", false, P, 0}, Case{"--anywhere: space twice", true, SPACE, SPACE}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        hl::set_screen_image(other_programs_screen());
        dt::wait(20);
        const std::size_t before = dt::capture();
        dt::move_to(SPOT_X, SPOT_Y);
        dt::tap_key(c.start);
        dt::wait(100);
        if (c.take) dt::tap_key(c.take);
        else hl::click(1);
        dt::wait(200);
        hl::press_key(CTRL);
        dt::tap_key('C');
        hl::release_key(CTRL);
        dt::wait(200);
        const std::size_t after = dt::capture();
        dt::click("EXIT");
        hueprobe::Options options;
        options.space_picks_screen = c.anywhere;
        run_hueprobe(options);
        EXPECT_EQ(object_value("RGB"), "18,52,86");
        EXPECT_EQ(object_value("HTML"), "#123456");
        ASSERT_FALSE(hl::clipboard_texts().empty());
        EXPECT_EQ(hl::clipboard_texts().back(), "#123456");
        EXPECT_EQ(palette_place(hl::captures()[after]), palette_place(hl::captures()[before]));
    }
}

// The click that last focused the window is a press from before the pick: it takes
// nothing, and the picker keeps following until a new one.
TEST_F(ScreenPicker, AClickFromBeforeThePickTakesNothing) {
    hl::set_screen_image(other_programs_screen());
    dt::move_to(150, 5);  // the window's background
    hl::click(1);
    dt::wait(200);
    dt::move_to(SPOT_X, SPOT_Y);
    dt::tap_key(P);
    dt::wait(300);
    const std::size_t picking = dt::capture();
    dt::tap_key(ESCAPE);
    dt::wait(100);
    dt::click("EXIT");
    run_hueprobe();
    EXPECT_EQ(at(hl::captures()[picking], hueprobe::magnifier_centre_x(), hueprobe::magnifier_centre_y()), SPOT)
        << "the magnifier is still up";
    EXPECT_EQ(object_value("HTML"), "#000000");
}

TEST_F(ScreenPicker, WithoutAnyOptionSpaceStillPicksTheWindowOnly) {
    hl::set_screen_image(other_programs_screen());
    dt::move_to(SPOT_X, SPOT_Y);
    dt::tap_key(SPACE);
    dt::wait(60);
    dt::tap_key(SPACE);
    dt::wait(200);
    dt::expect_value("RGB", "255,255,255");
    dt::click("EXIT");
    run_hueprobe();
}

TEST_F(ScreenPicker, ADesktopThatHidesItsScreenGetsOneLineAndNothingElseChanges) {
    // No screen image: the display cannot read the screen.
    dt::wait(20);
    const std::size_t before = dt::capture();
    dt::move_to(SPOT_X, SPOT_Y);
    dt::tap_key(P);
    dt::wait(100);
    const std::size_t told = dt::capture();
    dt::tap_key(ESCAPE);
    dt::wait(200);
    const std::size_t after = dt::capture();
    dt::click("EXIT");
    run_hueprobe();
    const std::vector<Color> line = palette_place(hl::captures()[told]);
    EXPECT_NE(std::count(line.begin(), line.end(), palette::WHITE), 0);  // the line's letters
    EXPECT_NE(line, palette_place(hl::captures()[before]));
    EXPECT_EQ(palette_place(hl::captures()[after]), palette_place(hl::captures()[before]));
    EXPECT_EQ(at(hl::captures()[after], 100, 210), at(hl::captures()[before], 100, 210));
    EXPECT_EQ(object_value("RGB"), "0,0,0");
}

}  // namespace
