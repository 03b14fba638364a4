// The hueprobe program driven as a person would, by its objects' names: boxes are
// clicked and typed into, the space bar picks colours over the palette, Exit ends it.

#include <gtest/gtest.h>

#include <diridodur/testing.h>

#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"

namespace {

namespace hl = diridodur::platform::headless;
namespace dt = diridodur::testing;
using namespace diridodur;

constexpr int SPACE = dt::KEY_SPACE;
constexpr Color RED = 0x0000FF;

class Hueprobe : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dt::start_scenario();
        hueprobe::reset_colour_notations();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
    }
    // Runs the program on the script; every check the script makes must hold.
    static void run_hueprobe() {
        const dt::RunResult r = dt::run_app(hueprobe::run);
        EXPECT_TRUE(r.ok()) << r.report();
        EXPECT_EQ(r.exit_code, 0);
    }
    static Color at(const diridodur::platform::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }
    // Where a point of the palette lies on the screen, after the run.
    static Color palette_pixel(const diridodur::platform::Bitmap& b, int dx, int dy) {
        return at(b, object_geometry("palette", "X1") + dx, object_geometry("palette", "Y1") + dy);
    }
};

TEST_F(Hueprobe, FirstFrameMatchesTheReferenceAndExitEndsWithZero) {
    dt::wait(20);
    const std::size_t first_frame = dt::capture();
    dt::click("EXIT");
    run_hueprobe();
    ASSERT_EQ(hl::captures().size(), 1u);
    EXPECT_TRUE(test_support::matches_reference(hl::captures()[first_frame], "hueprobe_first_frame"));
    EXPECT_EQ(object_value("exit"), "4");
    EXPECT_FALSE(main_window_open());
    EXPECT_EQ(object_value("RGB"), "0,0,0");
    EXPECT_EQ(object_value("HTML"), "#000000");
    EXPECT_EQ(object_value("OPENGL"), "0.00 0.00 0.00");
}

TEST_F(Hueprobe, TypingIntoRedTurnsTheReadoutsAndTheSwatchRed) {
    dt::type_into("RED", "255");
    dt::wait(200);
    dt::expect_value("RED", "255");
    dt::expect_value("RGB", "255,0,0");
    dt::expect_value("HTML", "#FF0000");
    dt::expect_value("OPENGL", "1.00 0.00 0.00");
    dt::expect_pixel(100, 210, RED);  // the swatch
    dt::expect_pixel(21, 201, RED);
    dt::click("EXIT");
    run_hueprobe();
}

TEST_F(Hueprobe, AClickStraightUpFromExitEditsRedInsteadOfEnding) {
    // Exact points on purpose: the pointer moves along one axis only, which the event
    // pass does not count as a movement.
    dt::move_to(93, 281);  // resting on Exit
    dt::wait(200);
    dt::move_to(93, 30);  // straight up onto the RED box
    hl::click(1);
    dt::tap_key(dt::KEY_BACKSPACE);
    dt::type_keys("7");
    dt::tap_key(dt::KEY_ENTER);
    dt::wait(200);
    dt::expect_value("RED", "7");
    dt::expect_value("RGB", "7,0,0");
    dt::click("EXIT");
    run_hueprobe();
}

TEST_F(Hueprobe, SpaceBarPickTakesTheColourUnderThePointer) {
    dt::wait(20);
    const std::size_t palette_shown = dt::capture();
    dt::move_onto("palette", 41, 25);
    dt::tap_key(SPACE);  // start picking
    dt::move_onto("palette", 101, 15);
    const std::size_t following = dt::capture();  // the swatch follows the pointer
    dt::tap_key(SPACE);  // take the colour
    dt::wait(200);
    dt::click("EXIT");
    run_hueprobe();
    ASSERT_EQ(hl::captures().size(), 2u);
    const Color shown = palette_pixel(hl::captures()[palette_shown], 101, 15);
    EXPECT_NE(shown, 0u);
    EXPECT_EQ(at(hl::captures()[following], 100, 210), shown);
    EXPECT_EQ(object_value("RED"), int_to_text(red_of(shown)));
    EXPECT_EQ(object_value("GREEN"), int_to_text(green_of(shown)));
    EXPECT_EQ(object_value("BLUE"), int_to_text(blue_of(shown)));
    EXPECT_EQ(object_value("RGB"), int_to_text(red_of(shown)) + "," + int_to_text(green_of(shown)) + "," +
                                       int_to_text(blue_of(shown)));
}

TEST_F(Hueprobe, PickingOutsideTheWindowGivesWhite) {
    dt::move_to(600, 500);
    dt::tap_key(SPACE);
    dt::wait(60);
    dt::tap_key(SPACE);
    dt::wait(200);
    dt::expect_value("RGB", "255,255,255");
    dt::expect_value("HTML", "#FFFFFF");
    dt::click("EXIT");
    run_hueprobe();
}

TEST_F(Hueprobe, SpaceHeldAtTheFirstPressPicksNothingUntilPressedAgain) {
    dt::move_to(600, 500);  // white, if anything were picked here
    dt::press_key(SPACE);
    dt::wait(500);  // held: the picker waits for the release
    dt::move_onto("palette", 101, 15);
    dt::release_key(SPACE);
    dt::wait(100);
    const std::size_t swatch = dt::capture();
    dt::tap_key(SPACE);
    dt::wait(200);
    dt::click("EXIT");
    run_hueprobe();
    ASSERT_EQ(hl::captures().size(), 1u);
    const Color taken = at(hl::captures()[swatch], 100, 210);
    EXPECT_NE(object_value("RGB"), "255,255,255");
    EXPECT_EQ(object_value("RGB"),
              int_to_text(red_of(taken)) + "," + int_to_text(green_of(taken)) + "," + int_to_text(blue_of(taken)));
}

TEST_F(Hueprobe, TheHiddenButtonCanNeverBeClicked) {
    dt::click("tmp");  // it lies below the window: no press reaches the program
    dt::expect_value("tmp", "1");
    dt::click("EXIT");
    run_hueprobe();
    EXPECT_EQ(object_value("tmp"), "1");
}

TEST_F(Hueprobe, ClosingTheWindowEndsTheProgram) {
    dt::wait(100);
    dt::close_window();
    run_hueprobe();
    EXPECT_FALSE(main_window_open());
}

TEST_F(Hueprobe, ClosingTheWindowWhilePicking) {
    dt::move_onto("palette", 41, 25);
    dt::tap_key(SPACE);
    dt::wait(100);
    dt::close_window();
    run_hueprobe();
}

TEST_F(Hueprobe, ClosingTheWindowWhileTyping) {
    dt::click("RED");
    dt::type_keys("7");
    dt::close_window();
    run_hueprobe();
    EXPECT_EQ(object_value("RED"), "0");  // editing ended as if Escape was pressed
}

TEST_F(Hueprobe, MissingPaletteIsReportedAndTheToolStillRuns) {
    ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("tests")));
    dt::wait(20);
    dt::expect_message_box("Could not open bmp file palette.bmp");
    dt::click("EXIT");
    run_hueprobe();
    EXPECT_EQ(object_value("exit"), "4");
}

}  // namespace
