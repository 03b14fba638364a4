// Quick pointer strokes as a real desktop delivers them while the program is busy or
// asleep: a burst of a thousand moves and then a click or a key. Merged motion lets
// the click or key act within two passes instead of after a thousand.

#include <gtest/gtest.h>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "diridodur/platform/window/messages.h"  // the message queue itself
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"
#include "hueprobe/hueprobe.h"

namespace {

namespace hl = diridodur::platform::headless;
using namespace diridodur;

// A thousand quick strokes over the whole window, ending at (x, y).
void strokes_to(int x, int y) {
    for (int i = 0; i < 1000; ++i) hl::move_pointer(5 + (i * 37) % 190, 5 + (i * 53) % 290);
    hl::move_pointer(x, y);
}

class InputBurst : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
    }
    static Color at(const diridodur::platform::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }
};

TEST_F(InputBurst, ClickOnACaptionButtonAfterAThousandMovesActsWithinTwoPasses) {
    ASSERT_TRUE(open_main_window("burst", 200, 300, 0));
    reset_objects(0);
    clear_screen();
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    draw_all_objects();
    hl::start_burst();
    strokes_to(20, 30);
    hl::click(1);
    hl::end_burst();
    // The program was busy meanwhile; it looks at its messages once, as its loop does.
    diridodur::platform::Msg msg;
    ASSERT_TRUE(diridodur::platform::peek_message(msg, 0, false));
    run_event_pass();
    if (object_value("ok") != "4") run_event_pass();
    EXPECT_EQ(object_value("ok"), "4");
    EXPECT_EQ(hover_name(), "ok");
}

TEST_F(InputBurst, HueprobeExitAfterAThousandMovesEndsAtOnce) {
    hl::wait_ms(100);
    hl::start_burst();
    strokes_to(93, 281);  // onto Exit
    hl::click(1);
    hl::end_burst();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("exit"), "4");
    // The pass that takes the burst in, two more passes with the caption button's
    // 100 ms press in the second, and that pass's own 50 ms rest.
    EXPECT_LE(hl::now_ms(), 100u + 50 + 2 * 50 + 100 + 50);
}

TEST_F(InputBurst, HueprobeSpacePickAfterAThousandMovesFollowsWithinTwoPasses) {
    hl::wait_ms(20);
    hl::capture();  // the palette as shown
    hl::wait_ms(80);
    hl::start_burst();
    strokes_to(120, 240);
    hl::tap_key(diridodur::platform::VK_SPACE);  // start picking
    hl::end_burst();
    hl::wait_ms(2 * 50 + 10);
    hl::capture();  // by now the swatch follows the pointer
    hl::start_burst();
    strokes_to(60, 250);
    hl::end_burst();
    hl::wait_ms(30);
    hl::start_burst();
    hl::tap_key(diridodur::platform::VK_SPACE);  // take the colour
    hl::end_burst();
    hl::wait_ms(200);
    hl::start_burst();
    hl::move_pointer(93, 281);
    hl::click(1);
    hl::end_burst();
    EXPECT_EQ(hueprobe::run(), 0);
    ASSERT_EQ(hl::captures().size(), 2u);
    const Color first = at(hl::captures()[0], 120, 240), taken = at(hl::captures()[0], 60, 250);
    EXPECT_NE(first, make_color(0, 0, 255));  // not the swatch's start colour
    EXPECT_EQ(at(hl::captures()[1], 100, 210), first);
    EXPECT_EQ(object_value("RGB"),
              int_to_text(red_of(taken)) + "," + int_to_text(green_of(taken)) + "," + int_to_text(blue_of(taken)));
}

}  // namespace
