/*
 * Drives the main window on the headless display and checks what the library reports afterwards. A
 * test opens a window, queues pointer, key or window actions through hl, and pumps messages,
 * because a queued action reaches the window procedure only when a message is handled. Results are
 * read from the state queries, the surface pixels and the records kept by the headless display.
 * The number of passes matters: a wait with nothing queued throws ScenarioExhausted where a real
 * desktop would block, so a test that pumps once too often fails.
 */
#include "diridodur/graphics/main_window.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/line_style_internal.h"  // the pen width a call leaves behind
#include "diridodur/graphics/text.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/window/window.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

// Adds nothing to HeadlessTest; it only gives these tests a suite name of their own.
class MainWindow : public test_support::HeadlessTest {};

// Any value other than 0 would serve the pixel checks, since a pixel nobody has drawn on reads as
// 0.
constexpr Color RED = 0x0000FF;

// Takes the same three steps as pump_messages(1), but straight on the platform layer, so a test
// can let exactly one message through.
void one_message_pass() {
    platform::Msg msg;
    platform::get_message(msg);
    platform::translate_message(msg);
    platform::dispatch_message(msg);
}

TEST_F(MainWindow, PopUpAtOriginHasTheRequestedClientSizeBeforeAndAfterClearing) {
    ASSERT_TRUE(open_main_window("Hueprobe 0.01", 200, 300, 0));
    EXPECT_EQ(screen_width(), 200);
    EXPECT_EQ(screen_height(), 300);
    const platform::Rect r = platform::get_window_rect(main_window_handle());
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(hl::window_pixels().width, 200);
    EXPECT_EQ(hl::window_pixels().height, 300);
    // Style 0 gives a bare pop-up without a frame, which is why the window rectangle and the
    // client size agree here.
    EXPECT_EQ(platform::window_style(main_window_handle()), platform::WS_POPUP + platform::WS_VISIBLE);
    clear_screen();
    EXPECT_EQ(screen_width(), 200);
    EXPECT_EQ(screen_height(), 300);
    EXPECT_EQ(get_text_color(), make_color(255, 255, 255));
    EXPECT_EQ(get_back_mode(), 1);
    EXPECT_EQ(line_width(), 1);
}

TEST_F(MainWindow, SizeZeroMeansScreenPlusOneBorder) {
    ASSERT_TRUE(open_main_window("full", 0, 0, 0));
    // The screen's 1024 x 768 plus one in each direction gives 1025 x 769.
    EXPECT_EQ(screen_width(), 1025);
    EXPECT_EQ(screen_height(), 769);
}

TEST_F(MainWindow, FramedWindowReportsOuterEdgesUntilTheFirstRefresh) {
    ASSERT_TRUE(open_main_window("framed", 300, 200, 2));
    EXPECT_EQ(screen_width(), 300);
    EXPECT_EQ(screen_height(), 200);
    // Until this call the reported size is the one asked for, 300 x 200; the refresh replaces it
    // with the client area, which is smaller because the frame takes its share.
    refresh_surface();
    const platform::Rect client = platform::get_client_rect(main_window_handle());
    EXPECT_LT(client.right, 300);
    EXPECT_LT(client.bottom, 200);
    EXPECT_EQ(screen_width(), client.right);
    EXPECT_EQ(screen_height(), client.bottom);
}

TEST_F(MainWindow, SecondOpenWithTheSameTitleFailsAtRegistration) {
    ASSERT_TRUE(open_main_window("twice", 200, 300, 0));
    // Closing destroys the window but leaves its title registered, so the next open is refused
    // before any window is created.
    close_main_window();
    EXPECT_FALSE(open_main_window("twice", 200, 300, 0));
    // The first open and the close showed no box, so the single record belongs to the refused
    // open.
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    EXPECT_EQ(hl::message_boxes()[0].text, "Could not register new window");
    EXPECT_EQ(hl::message_boxes()[0].caption, "Orvel`s Duvizuv Ozader Error");
    EXPECT_EQ(hl::message_boxes()[0].style, platform::MB_ICONEXCLAMATION);
}

TEST_F(MainWindow, ImpossibleSizesFailAtCreation) {
    // Each row breaks one dimension and keeps the other usable: width and height below zero, then
    // width and height far beyond what a window can have.
    const std::int32_t sizes[][2] = {{-5, 300}, {200, -1}, {100000, 300}, {200, 2000000000}};
    int n = 0;
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        // Every attempt gets a new title, bad0 to bad3, so that none can fail at registration
        // because of an earlier one. After the increment n is also the number of boxes expected so
        // far.
        EXPECT_FALSE(open_main_window("bad" + std::to_string(n++), s[0], s[1], 0));
        ASSERT_EQ(hl::message_boxes().size(), static_cast<std::size_t>(n));
        EXPECT_EQ(hl::message_boxes().back().text, "Could not register new window");
        // The text is the same as for a refused registration; only the caption tells the two
        // failures apart.
        EXPECT_EQ(hl::message_boxes().back().caption, "Window Creation failed");
    }
    EXPECT_EQ(surface_dc(), 0);
}

TEST_F(MainWindow, CloseResetsTheStateAndKeepsTheRegistration) {
    ASSERT_TRUE(open_main_window("close", 200, 300, 0));
    // Moves the text position off the origin, or the zeros expected after closing would prove
    // nothing.
    move_text_to(10, 10);
    close_main_window();
    EXPECT_EQ(main_window_handle(), 0);
    EXPECT_EQ(surface_dc(), 0);
    EXPECT_EQ(text_x(), 0);
    EXPECT_EQ(text_y(), 0);
    EXPECT_EQ(last_key_code(), 0);
    EXPECT_EQ(platform::window_count(), 0);
    // The surface rectangle stays as it was.
    EXPECT_EQ(screen_width(), 200);
    // Drawing without a window is harmless.
    draw_line(0, 0, 50, 50, RED);
    write_line("nothing");
}

TEST_F(MainWindow, ButtonNumbersOutsideOneToThreeMeanTheLeftButton) {
    ASSERT_TRUE(open_main_window("buttons", 200, 300, 0));
    hl::move_pointer(50, 50);
    hl::press_button(1);
    one_message_pass();  // the move
    one_message_pass();  // the press, after its WM_SETCURSOR
    // Slot 0 lies outside 1 to 3 and therefore reads the left button's record.
    EXPECT_EQ(mouse_button_event(0), BUTTON_DOWN);
    hl::release_button(1);
    one_message_pass();
    // The press was consumed by the query of slot 0, so slot 7, again the left button, now shows
    // the release.
    EXPECT_EQ(mouse_button_event(7), BUTTON_UP);
}

TEST_F(MainWindow, PointerMovedIsReportedOnceThenTheQueryWaitsForTheNextMessage) {
    ASSERT_TRUE(open_main_window("moves", 200, 300, 0));
    hl::move_pointer(20, 30);
    one_message_pass();
    // One movement is recorded for several buttons at once, and reading it for button 1 leaves
    // button 2's record in place.
    EXPECT_EQ(mouse_button_event(1), POINTER_MOVED);
    EXPECT_EQ(mouse_button_event(2), POINTER_MOVED);
    hl::tap_key(platform::VK_SPACE);  // a message that records nothing for the button
    // The movement was used up by the earlier query of button 1, so this one handles a message
    // itself; a key gives the button nothing to report, hence NO_EVENT.
    EXPECT_EQ(mouse_button_event(1), NO_EVENT);
    EXPECT_EQ(hl::pending_actions(), 1);  // it handled exactly one message
}

// A quick click is handled whole before anyone asks: its press is still reported, then
// the slot holds the last event of its button again.
TEST_F(MainWindow, AnUnreadPressOutlastsItsReleaseThenTheSlotHoldsTheLastEvent) {
    ASSERT_TRUE(open_main_window("last", 200, 300, 0));
    hl::move_pointer(20, 30);
    hl::click(1);
    pump_messages(3);  // move, down, up (each after its WM_SETCURSOR)
    EXPECT_EQ(mouse_button_event(1), BUTTON_DOWN);
    hl::click(1);
    hl::move_pointer(25, 35);
    pump_messages(3);
    // Press, release and movement were all handled since the last query, yet the press is reported
    // first because nobody had read it.
    EXPECT_EQ(mouse_button_event(1), BUTTON_DOWN);
    hl::press_button(1);
    pump_messages(1);
    EXPECT_EQ(mouse_button_event(1), BUTTON_DOWN);
    hl::release_button(1);
    hl::move_pointer(30, 40);
    pump_messages(2);
    // The press was already read above and no longer holds the slot, so release and movement
    // replace it in turn and the later one is reported.
    EXPECT_EQ(mouse_button_event(1), POINTER_MOVED);
}

TEST_F(MainWindow, AClickLeavesButtonDownBecauseSetCursorComesFirst) {
    ASSERT_TRUE(open_main_window("click", 200, 300, 0));
    hl::move_pointer(20, 30);
    hl::press_button(1);
    pump_messages(2);
    EXPECT_EQ(mouse_button_event(1), BUTTON_DOWN);
    // The press changes only its own button's record; button 3 still shows the movement that came
    // before it.
    EXPECT_EQ(mouse_button_event(3), POINTER_MOVED);
}

TEST_F(MainWindow, KeysAreRecordedAsVirtualKeyCodes) {
    ASSERT_TRUE(open_main_window("keys", 200, 300, 0));
    hl::tap_key('A');
    pump_messages(1);
    EXPECT_EQ(last_key_code(), 'A');
    hl::tap_key(platform::VK_F10);  // a system key never reaches the record
    // Queuing the tap handles nothing yet, so the record can still be cleared here. If F10 were
    // recorded, its code would replace NO_EVENT during the passes below.
    set_last_key_code(NO_EVENT);
    pump_messages(3);
    EXPECT_EQ(last_key_code(), NO_EVENT);
}

TEST_F(MainWindow, ClearScreenCoversTheSurfaceKeepsTheLineWidthAndHomesTheText) {
    ASSERT_TRUE(open_main_window("clear", 200, 300, 0));
    // Paints the surface red up to its last pixel, 199 x 299, so that an area missed by the
    // clearing would stand out.
    fill_rectangle(0, 0, 199, 299, RED, RED);
    set_back_color(make_color(1, 2, 3));
    // A width of 7 differs from the 1 a new window starts with, so finding 7 afterwards shows that
    // clearing kept it.
    set_line_style(1, 1, 7);
    move_text_to(40, 50);
    clear_screen();
    EXPECT_EQ(line_width(), 7);
    EXPECT_EQ(text_x(), 0);
    EXPECT_EQ(text_y(), 0);
    // Checks all 200 x 300 pixels; ASSERT stops at the first wrong one instead of printing
    // thousands of failures.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(pixel_at(x, y), make_color(1, 2, 3)) << x << "," << y;
}

// The picture is back after a deactivation, and what the program drew while it was
// inactive (behind a dialog, say) is not taken back by an older copy.
TEST_F(MainWindow, DeactivatingAndActivatingKeepsThePictureAndWhatWasDrawnMeanwhile) {
    ASSERT_TRUE(open_main_window("activate", 200, 300, 0));
    draw_line(10, 10, 100, 10, RED);
    hl::deactivate();
    hl::move_pointer(30, 30);  // a message to get the deactivation handled
    pump_messages(1);
    hl::activate();
    hl::move_pointer(31, 31);
    pump_messages(1);
    EXPECT_EQ(pixel_at(10, 10), RED);
    EXPECT_EQ(pixel_at(99, 10), RED);
    EXPECT_EQ(pixel_at(10, 11), 0u);
    hl::deactivate();
    hl::move_pointer(32, 32);
    pump_messages(1);
    // Wipes the line at y = 10 while the window is inactive. If activation put back the copy from
    // before, that line would reappear and the check at (50, 10) would fail.
    fill_rectangle(0, 0, 199, 299, 0, 0);  // the program repaints while inactive
    draw_line(10, 30, 100, 30, RED);
    hl::activate();
    hl::move_pointer(33, 33);
    pump_messages(1);
    EXPECT_EQ(pixel_at(50, 10), 0u);
    EXPECT_EQ(pixel_at(50, 30), RED);
    // A second activation without a deactivation changes nothing.
    draw_line(10, 20, 100, 20, RED);
    // Goes directly to the window procedure, so no pass is needed. The window is already active;
    // restoring a leftover copy now would lose the line just drawn at y = 20.
    platform::send_message(main_window_handle(), platform::WM_ACTIVATE, platform::WA_ACTIVE, 0);
    EXPECT_EQ(pixel_at(50, 20), RED);
}

TEST_F(MainWindow, HiddenAndShownAgainThePictureIsBackAndARepaintIsAskedFor) {
    ASSERT_TRUE(open_main_window("hide", 200, 300, 0));
    draw_line(10, 10, 100, 10, RED);
    hl::hide();
    hl::show();
    pump_messages(1);  // no input at all: the uncovered window's WM_PAINT
    EXPECT_EQ(pixel_at(50, 10), RED);
    EXPECT_EQ(hl::pending_actions(), 0);
    // If handling WM_PAINT left the window still in need of painting, another one would be handed
    // out here and nothing would be thrown.
    EXPECT_THROW(pump_messages(1), hl::ScenarioExhausted);  // painted: nothing more to hand out
}

TEST_F(MainWindow, RestoreSurfaceAtCopiesTheSavedTopLeftCorner) {
    ASSERT_TRUE(open_main_window("restore", 200, 300, 0));
    set_pixel(0, 0, RED);
    // Lies outside the 5 x 5 corner. Were too much copied, it would land at (50 + 9, 60 + 9) =
    // (59, 69), the pixel checked below.
    set_pixel(9, 9, RED);
    platform::send_message(main_window_handle(), platform::WM_SHOWWINDOW, 0, 0);  // hidden: copy taken
    restore_surface_at(50, 60, 5, 5);
    EXPECT_EQ(pixel_at(50, 60), RED);
    EXPECT_EQ(pixel_at(59, 69), 0u);  // outside the 5 x 5 corner
    restore_surface_at(0, 0, 200, 300);  // the copy is gone: nothing happens
}

TEST_F(MainWindow, PointerShapesArrowByWordFilesByPath) {
    ASSERT_TRUE(open_main_window("pointer", 200, 300, 0));
    set_pointer_shape("arrow");
    // Must stop the test when it fails, because back() on an empty list is undefined.
    ASSERT_FALSE(hl::cursor_changes().empty());
    EXPECT_TRUE(hl::cursor_changes().back().arrow);
    set_pointer_shape(test_support::source_path("resources/Resources/Pointers/Select.cur"));
    EXPECT_TRUE(hl::cursor_changes().back().visible);
    EXPECT_FALSE(hl::cursor_changes().back().arrow);
    // A file that cannot be loaded leaves a pointer to see: the arrow.
    set_pointer_shape("Resources\\Pointers\\Missing.cur");
    EXPECT_TRUE(hl::cursor_changes().back().visible);
    EXPECT_TRUE(hl::cursor_changes().back().arrow);
}

TEST_F(MainWindow, PointerPositionIsTheDesktopsAndCanBeSet) {
    ASSERT_TRUE(open_main_window("position", 200, 300, 0));
    set_pointer_position(12, 34);
    // The new position is readable before any message is handled; only the button record has to
    // wait for the pass below.
    EXPECT_EQ(pointer_x(), 12);
    EXPECT_EQ(pointer_y(), 34);
    pump_messages(1);  // the desktop reports the movement
    EXPECT_EQ(mouse_button_event(1), POINTER_MOVED);
}

TEST_F(MainWindow, ClosedFromOutsideTheProgramEndsAtItsNextWait) {
    ASSERT_TRUE(open_main_window("outside", 200, 300, 0));
    hl::close_window();
    pump_messages(1);  // WM_CLOSE destroys the window and asks to quit
    EXPECT_EQ(platform::window_count(), 0);
    pump_messages(1);  // the quit request itself is handled like any message
    // Uses try instead of EXPECT_THROW because the exit code carried by the exception is checked
    // too.
    try {
        pump_messages(1);
        FAIL() << "a wait with no window left must end the program";
    } catch (const hl::ProgramEnded& e) {
        EXPECT_EQ(e.exit_code, 0);
    }
}

TEST_F(MainWindow, SleepIsVirtualAndNegativeMeansNone) {
    const std::uint64_t before = hl::now_ms();
    sleep_ms(100);
    // Exact equality is possible because the headless clock advances by the time slept and not by
    // real time.
    EXPECT_EQ(hl::now_ms(), before + 100);
    sleep_ms(-5);
    EXPECT_EQ(hl::now_ms(), before + 100);
    EXPECT_STREQ(to_c_string(""), "");
}

TEST_F(MainWindow, WaitingWithAnEmptyScriptEndsTheScenario) {
    ASSERT_TRUE(open_main_window("empty", 200, 300, 0));
    // Nothing is recorded and nothing is queued, so the query has to wait; the exception keeps the
    // test from hanging.
    EXPECT_THROW(mouse_button_event(1), hl::ScenarioExhausted);
}

TEST_F(MainWindow, MoveMainWindowKeepsTheSizeAndMovesTheClientArea) {
    ASSERT_TRUE(open_main_window("move", 200, 300, 0));
    move_main_window(100, 50);
    const platform::Rect r = platform::get_window_rect(main_window_handle());
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    // The far edges have to move along: with left 100 and top 50 they must be at 300 and 350 to
    // keep 200 x 300.
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 300);
}

}  // namespace
}  // namespace diridodur
