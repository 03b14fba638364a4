// The main window over the whole screen and back, a size the desktop gives it, and the
// mouse wheel's turns, on the headless display.
#include "diridodur/graphics/main_window.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/message_wait.h"
#include "diridodur/objects/library_reset.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/window/window.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

class MainWindowSize : public test_support::HeadlessTest {};

// Every message waiting handed to its window, as a program's loop does.
void dispatch_waiting() {
    platform::Msg msg;
    while (platform::peek_message(msg, 0, true)) {
        platform::translate_message(msg);
        platform::dispatch_message(msg);
    }
}

std::string rect_text(const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

TEST_F(MainWindowSize, FullScreenCoversTheScreenAndGoesBackWhereTheWindowWas) {
    ASSERT_TRUE(open_main_window("full", 300, 200, 0));
    move_main_window(40, 30);
    EXPECT_FALSE(main_window_resized());  // a move is no new size
    ASSERT_TRUE(set_main_window_full_screen(true));
    EXPECT_TRUE(main_window_full_screen());
    EXPECT_EQ(rect_text(platform::get_window_rect(main_window_handle())), "0,0 1024x768");
    EXPECT_EQ(screen_width(), 1024);
    EXPECT_EQ(screen_height(), 768);
    EXPECT_EQ(hl::window_pixels().width, 1024);
    EXPECT_TRUE(main_window_resized());
    EXPECT_FALSE(main_window_resized());  // told once
    EXPECT_TRUE(set_main_window_full_screen(true));  // already: nothing asked again
    ASSERT_TRUE(set_main_window_full_screen(false));
    EXPECT_FALSE(main_window_full_screen());
    EXPECT_EQ(rect_text(platform::get_window_rect(main_window_handle())), "40,30 300x200");
    EXPECT_EQ(screen_width(), 300);
    EXPECT_TRUE(main_window_resized());
    EXPECT_EQ(hl::full_screen_requests(), (std::vector<bool>{true, false}));
}

TEST_F(MainWindowSize, WithoutAWindowThereIsNoFullScreen) {
    EXPECT_FALSE(set_main_window_full_screen(true));
    EXPECT_FALSE(set_main_window_resizable(true));
    EXPECT_FALSE(main_window_full_screen());
    EXPECT_TRUE(hl::full_screen_requests().empty());
}

TEST_F(MainWindowSize, ASizeTheDesktopGivesReachesTheProgram) {
    // A framed window's surface counts its frame until the first refresh: the new size
    // moves its edges by as much as the client area grew.
    struct Case {
        std::int32_t style, w, h, new_w, new_h, want_w, want_h;
    };
    for (const Case& c : {Case{0, 300, 200, 640, 480, 640, 480}, Case{2, 300, 200, 400, 250, 400, 250}}) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        reset_library();
        hl::install();
        ASSERT_TRUE(open_main_window("sized", c.w, c.h, c.style));
        const platform::Rect client = platform::get_client_rect(main_window_handle());
        hl::resize_window(client.right + c.new_w - c.w, client.bottom + c.new_h - c.h);
        wait_for_message(10);
        dispatch_waiting();
        EXPECT_TRUE(main_window_resized());
        EXPECT_EQ(screen_width(), c.want_w);
        EXPECT_EQ(screen_height(), c.want_h);
        EXPECT_FALSE(main_window_resized());
        close_main_window();
    }
}

TEST_F(MainWindowSize, WheelNotchesAddUpWhereThePointerIs) {
    ASSERT_TRUE(open_main_window("wheel", 300, 200, 0));
    EXPECT_EQ(take_wheel_turn().notches, 0);
    hl::move_pointer(50, 60);
    hl::turn_wheel(2);
    hl::turn_wheel(-3);
    hl::move_pointer(70, 80);
    hl::turn_wheel(4);
    wait_for_message(10);
    dispatch_waiting();
    const WheelTurn t = take_wheel_turn();
    EXPECT_EQ(t.notches, 3);
    EXPECT_EQ(t.x, 70);
    EXPECT_EQ(t.y, 80);
    EXPECT_EQ(take_wheel_turn().notches, 0);
    // A fine wheel's half notches make a whole one together; the rest waits.
    for (int i = 0; i < 3; ++i) platform::report_wheel(-platform::WHEEL_DELTA / 2);
    dispatch_waiting();
    EXPECT_EQ(take_wheel_turn().notches, -1);
    platform::report_wheel(-platform::WHEEL_DELTA / 2);
    dispatch_waiting();
    EXPECT_EQ(take_wheel_turn().notches, -1);
}

}  // namespace
}  // namespace diridodur
