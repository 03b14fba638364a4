// The hueprobe program driven as a person would: the pointer moves, boxes are
// clicked and typed into, the space bar picks colours, Exit ends it.

#include <gtest/gtest.h>

#include "diridodur.h"
#include "platform/headless/headless.h"
#include "platform/input_state.h"
#include "platform/system.h"
#include "tests/support.h"
#include "tool/colour_notations.h"
#include "tool/hueprobe.h"

namespace {

namespace hl = platform::headless;
using namespace diridodur;

constexpr int SPACE = platform::VK_SPACE;
constexpr Color RED = 0x0000FF;

class Hueprobe : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        hueprobe::reset_colour_notations();
        ASSERT_TRUE(platform::set_current_directory(test_support::source_path("resources")));
    }
    // A press and, a little later, its release: one click as a hand makes it.
    static void click_at(int x, int y) {
        hl::move_pointer(x, y);
        hl::wait_ms(60);
        hl::press_button(1);
        hl::wait_ms(150);
        hl::release_button(1);
        hl::wait_ms(60);
    }
    static void tap(int vk) {
        hl::press_key(vk);
        hl::wait_ms(30);
        hl::release_key(vk);
        hl::wait_ms(30);
    }
    // A movement counts only when both coordinates change, so no scenario reaches Exit
    // along a straight line from where it was.
    static void click_exit() { click_at(93, 281); }
    static Color at(const platform::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }
};

TEST_F(Hueprobe, FirstFrameMatchesTheReferenceAndExitEndsWithZero) {
    hl::wait_ms(20);
    hl::capture();
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    ASSERT_EQ(hl::captures().size(), 1u);
    EXPECT_TRUE(test_support::matches_reference(hl::captures()[0], "hueprobe_first_frame"));
    EXPECT_EQ(object_value("exit"), "4");
    EXPECT_FALSE(main_window_open());
    EXPECT_EQ(object_value("RGB"), "0,0,0");
    EXPECT_EQ(object_value("HTML"), "#000000");
    EXPECT_EQ(object_value("OPENGL"), "0.00 0.00 0.00");
}

TEST_F(Hueprobe, TypingIntoRedTurnsTheReadoutsAndTheSwatchRed) {
    click_at(100, 25);
    for (int vk : {platform::VK_BACK, int{'2'}, int{'5'}, int{'5'}, platform::VK_RETURN}) tap(vk);
    hl::wait_ms(200);
    hl::capture();
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("RED"), "255");
    EXPECT_EQ(object_value("RGB"), "255,0,0");
    EXPECT_EQ(object_value("HTML"), "#FF0000");
    EXPECT_EQ(object_value("OPENGL"), "1.00 0.00 0.00");
    ASSERT_EQ(hl::captures().size(), 1u);
    EXPECT_EQ(at(hl::captures()[0], 100, 210), RED);
    EXPECT_EQ(at(hl::captures()[0], 21, 201), RED);
}

TEST_F(Hueprobe, AClickStraightUpFromExitEditsRedInsteadOfEnding) {
    hl::move_pointer(93, 281);  // resting on Exit
    hl::wait_ms(200);
    click_at(93, 30);  // straight up onto the RED box
    for (int vk : {platform::VK_BACK, int{'7'}, platform::VK_RETURN}) tap(vk);
    hl::wait_ms(200);
    hl::move_pointer(100, 25);
    hl::wait_ms(60);
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("RED"), "7");
    EXPECT_EQ(object_value("RGB"), "7,0,0");
}

TEST_F(Hueprobe, SpaceBarPickTakesTheColourUnderThePointer) {
    hl::wait_ms(20);
    hl::capture();  // the palette as shown
    hl::move_pointer(60, 250);
    hl::wait_ms(60);
    tap(SPACE);  // start picking
    hl::move_pointer(120, 240);
    hl::wait_ms(60);
    hl::capture();  // the swatch follows the pointer
    tap(SPACE);  // take the colour
    hl::wait_ms(200);
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    ASSERT_EQ(hl::captures().size(), 2u);
    const Color shown = at(hl::captures()[0], 120, 240);
    EXPECT_NE(shown, 0u);
    EXPECT_EQ(at(hl::captures()[1], 100, 210), shown);
    EXPECT_EQ(object_value("RED"), int_to_text(red_of(shown)));
    EXPECT_EQ(object_value("GREEN"), int_to_text(green_of(shown)));
    EXPECT_EQ(object_value("BLUE"), int_to_text(blue_of(shown)));
    EXPECT_EQ(object_value("RGB"), int_to_text(red_of(shown)) + "," + int_to_text(green_of(shown)) + "," +
                                       int_to_text(blue_of(shown)));
}

TEST_F(Hueprobe, PickingOutsideTheWindowGivesWhite) {
    hl::move_pointer(600, 500);
    hl::wait_ms(60);
    tap(SPACE);
    hl::wait_ms(60);
    tap(SPACE);
    hl::wait_ms(200);
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("RGB"), "255,255,255");
    EXPECT_EQ(object_value("HTML"), "#FFFFFF");
}

TEST_F(Hueprobe, SpaceHeldAtTheFirstPressPicksNothingUntilPressedAgain) {
    hl::move_pointer(600, 500);  // white, if anything were picked here
    hl::wait_ms(60);
    hl::press_key(SPACE);
    hl::wait_ms(500);  // held: the picker waits for the release
    hl::move_pointer(120, 240);
    hl::wait_ms(60);
    hl::release_key(SPACE);
    hl::wait_ms(100);
    hl::capture();
    tap(SPACE);
    hl::wait_ms(200);
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    ASSERT_EQ(hl::captures().size(), 1u);
    EXPECT_NE(object_value("RGB"), "255,255,255");
    EXPECT_EQ(object_value("RGB"), int_to_text(red_of(at(hl::captures()[0], 100, 210))) + "," +
                                       int_to_text(green_of(at(hl::captures()[0], 100, 210))) + "," +
                                       int_to_text(blue_of(at(hl::captures()[0], 100, 210))));
}

TEST_F(Hueprobe, TheHiddenButtonCanNeverBeClicked) {
    click_at(20, 340);  // where "tmp" lies, below the window: no press reaches the program
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("tmp"), "1");
}

TEST_F(Hueprobe, ClosingTheWindowEndsTheProgram) {
    hl::wait_ms(100);
    hl::close_window();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_FALSE(main_window_open());
}

TEST_F(Hueprobe, ClosingTheWindowWhilePicking) {
    hl::move_pointer(60, 250);
    hl::wait_ms(60);
    tap(SPACE);
    hl::wait_ms(100);
    hl::close_window();
    EXPECT_EQ(hueprobe::run(), 0);
}

TEST_F(Hueprobe, ClosingTheWindowWhileTyping) {
    click_at(100, 25);
    tap('7');
    hl::close_window();
    EXPECT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("RED"), "0");  // editing ended as if Escape was pressed
}

TEST_F(Hueprobe, MissingPaletteIsReportedAndTheToolStillRuns) {
    ASSERT_TRUE(platform::set_current_directory(test_support::source_path("tests")));
    hl::wait_ms(20);
    click_exit();
    EXPECT_EQ(hueprobe::run(), 0);
    ASSERT_FALSE(hl::message_boxes().empty());
    EXPECT_EQ(object_value("exit"), "4");
}

}  // namespace
