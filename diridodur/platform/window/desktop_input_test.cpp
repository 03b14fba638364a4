// The desktop's input rules as every display gets them: merged pointer motion, the
// set-cursor message as each mouse message is taken, system keys, the key target,
// bursts of input, and waiting for a message or a time-out.

#include "diridodur/platform/window/desktop_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/window/window.h"
#include "tests/support.h"

namespace {

using namespace diridodur::platform;
namespace hl = diridodur::platform::headless;

struct Seen {
    std::uint32_t message;
    std::intptr_t lparam;
};
std::vector<Seen> seen;

std::intptr_t recording_proc(Hwnd h, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
    if (m == WM_SETCURSOR || m == WM_MOUSEMOVE || (m >= WM_LBUTTONDOWN && m <= WM_MBUTTONUP) ||
        (m >= WM_KEYDOWN && m <= WM_SYSKEYUP) || m == WM_CLOSE)
        seen.push_back(Seen{m, m >= WM_KEYDOWN && m <= WM_SYSKEYUP ? static_cast<std::intptr_t>(w) : l});
    return def_window_proc(h, m, w, l);
}

class DesktopInput : public test_support::HeadlessTest {
protected:
    Hwnd window = 0;
    void SetUp() override {
        HeadlessTest::SetUp();
        seen.clear();
        WindowClass wc;
        wc.name = "input";
        wc.proc = recording_proc;
        ASSERT_TRUE(register_class(wc));
        // A frameless window at (100, 50), so client points differ from screen points.
        window = create_window(0, "input", "input", WS_POPUP | WS_VISIBLE, 100, 50, 200, 300);
        ASSERT_NE(window, 0);
        set_active_window(window);
        validate(window);  // nothing to repaint: only input makes messages here
    }
    // Takes and dispatches every waiting message.
    void drain() {
        Msg m;
        while (queued_message_count() > 0 && peek_message(m, 0, true)) dispatch_message(m);
    }
};

std::intptr_t at(int x, int y) { return pack_point(x, y); }

TEST_F(DesktopInput, MotionMergesButClicksKeepTheirPlaceAndPosition) {
    hl::start_burst();
    for (int i = 0; i < 1000; ++i) hl::move_pointer(100 + i % 150, 50 + i % 200);
    hl::move_pointer(110, 60);
    hl::press_button(1);
    hl::move_pointer(120, 70);
    hl::move_pointer(130, 80);
    hl::release_button(1);
    hl::move_pointer(140, 90);
    hl::move_pointer(150, 95);
    hl::end_burst();
    Msg m;
    ASSERT_TRUE(peek_message(m, 0, false));  // the whole burst arrives in one look
    EXPECT_EQ(hl::pending_actions(), 0);
    EXPECT_EQ(queued_message_count(), 5);
    drain();
    const std::vector<std::pair<std::uint32_t, std::intptr_t>> expected = {
        {WM_SETCURSOR, HTCLIENT | (WM_MOUSEMOVE << 16)},   {WM_MOUSEMOVE, at(10, 10)},
        {WM_SETCURSOR, HTCLIENT | (WM_LBUTTONDOWN << 16)}, {WM_LBUTTONDOWN, at(10, 10)},
        {WM_SETCURSOR, HTCLIENT | (WM_MOUSEMOVE << 16)},   {WM_MOUSEMOVE, at(30, 30)},
        {WM_SETCURSOR, HTCLIENT | (WM_LBUTTONUP << 16)},   {WM_LBUTTONUP, at(30, 30)},
        {WM_SETCURSOR, HTCLIENT | (WM_MOUSEMOVE << 16)},   {WM_MOUSEMOVE, at(50, 45)},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].first) << i;
        EXPECT_EQ(seen[i].lparam, expected[i].second) << i;
    }
}

TEST_F(DesktopInput, AMoveTakenAlreadyIsNotChangedByTheNextOne) {
    hl::move_pointer(110, 60);
    hl::move_pointer(120, 70);
    Msg m;
    ASSERT_TRUE(peek_message(m, 0, true));
    EXPECT_EQ(m.lparam, at(10, 10));
    ASSERT_TRUE(peek_message(m, 0, true));
    EXPECT_EQ(m.lparam, at(20, 20));
}

TEST_F(DesktopInput, KeysCloseAndPostedMessagesAreNeverMerged) {
    hl::start_burst();
    hl::move_pointer(110, 60);
    hl::press_key('A');
    hl::press_key('A');  // the key repeating
    hl::move_pointer(120, 70);
    hl::close_window();
    hl::move_pointer(130, 80);
    hl::end_burst();
    Msg m;
    ASSERT_TRUE(peek_message(m, 0, false));
    // A move the program posts itself is its own message, not input to merge into.
    post_message(window, WM_MOUSEMOVE, 0, at(1, 1));
    hl::move_pointer(140, 90);
    std::vector<std::uint32_t> order;
    while (queued_message_count() > 0 || hl::pending_actions() > 0) {
        ASSERT_TRUE(peek_message(m, 0, true));
        order.push_back(m.message);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_MOUSEMOVE, WM_KEYDOWN, WM_KEYDOWN, WM_MOUSEMOVE, WM_CLOSE,
                                                 WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE}));
}

TEST_F(DesktopInput, SystemKeysAndTheKeyTarget) {
    struct Case {
        std::vector<std::pair<int, bool>> keys;  // vk, down
        std::vector<std::uint32_t> messages;
    };
    const Case cases[] = {
        {{{'A', true}, {'A', false}}, {WM_KEYDOWN, WM_KEYUP}},
        {{{VK_F10, true}, {VK_F10, false}}, {WM_SYSKEYDOWN, WM_SYSKEYUP}},
        {{{VK_MENU, true}, {'A', true}, {'A', false}, {VK_MENU, false}},
         {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}},
        {{{VK_CONTROL, true}, {'A', true}}, {WM_KEYDOWN, WM_KEYDOWN}},
    };
    for (const Case& c : cases) {
        seen.clear();
        for (auto [vk, down] : c.keys) report_key(vk, down);
        drain();
        std::vector<std::uint32_t> got;
        for (const Seen& s : seen) got.push_back(s.message);
        EXPECT_EQ(got, c.messages);
        report_key(VK_CONTROL, false);
        drain();
    }
    // Without focus the active window gets keys; without either they only change state.
    set_focus(0);
    seen.clear();
    report_key('B', true);
    drain();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].lparam, 'B');
    set_active_window(0);
    seen.clear();
    report_key('C', true);
    drain();
    EXPECT_TRUE(seen.empty());
    EXPECT_LT(get_key_state('C'), 0);
}

// A quick chord reported all at once: the program handling its C must still see Ctrl
// down, while the state now (asynchronous) has every key up again.
TEST_F(DesktopInput, KeyStateIsThatOfTheMessageTakenAsyncStateThatOfTheReports) {
    hl::start_burst();
    hl::press_key(VK_CONTROL);
    hl::press_key('C');
    hl::release_key('C');
    hl::release_key(VK_CONTROL);
    hl::move_pointer(110, 60);
    hl::press_button(1);
    hl::release_button(1);
    hl::end_burst();
    Msg m;
    ASSERT_TRUE(peek_message(m, 0, false));  // the whole burst is reported
    EXPECT_GE(get_key_state(VK_CONTROL), 0);  // nothing taken yet
    EXPECT_EQ(get_async_key_state(VK_CONTROL), 1);  // up now, pressed since the last question
    EXPECT_EQ(get_async_key_state('C'), 1);
    struct Step {
        std::uint32_t message;
        bool ctrl, c, left;  // down once the message is taken
    };
    const Step steps[] = {
        {WM_KEYDOWN, true, false, false},   {WM_KEYDOWN, true, true, false},      {WM_KEYUP, true, false, false},
        {WM_KEYUP, false, false, false},    {WM_MOUSEMOVE, false, false, false},  {WM_LBUTTONDOWN, false, false, true},
        {WM_LBUTTONUP, false, false, false},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(peek_message(m, 0, true));
        EXPECT_EQ(m.message, s.message);
        EXPECT_EQ(get_key_state(VK_CONTROL) < 0, s.ctrl) << std::hex << s.message;
        EXPECT_EQ(get_key_state('C') < 0, s.c) << std::hex << s.message;
        EXPECT_EQ(get_key_state(VK_LBUTTON) < 0, s.left) << std::hex << s.message;
    }
    EXPECT_EQ(queued_message_count(), 0);
}

TEST_F(DesktopInput, ModifierHeldByItsOtherSideStaysDown) {
    report_key(VK_SHIFT, true);
    report_key(VK_SHIFT, false, true);  // one side released, the other still held
    drain();
    EXPECT_LT(get_key_state(VK_SHIFT), 0);
    report_key(VK_SHIFT, false);
    drain();
    EXPECT_GE(get_key_state(VK_SHIFT), 0);
}

TEST_F(DesktopInput, MouseOutsideEveryWindowChangesOnlyTheState) {
    report_pointer_moved(5, 5);
    report_button(1, true);
    EXPECT_EQ(queued_message_count(), 0);
    EXPECT_LT(get_key_state(VK_LBUTTON), 0);
    report_button(4, true);  // no such button
    EXPECT_EQ(queued_message_count(), 0);
}

TEST_F(DesktopInput, WaitingEndsWithTheNextActionOrTheTimeOut) {
    const std::uint64_t t0 = hl::now_ms();
    EXPECT_FALSE(wait_message(30));  // nothing scripted
    EXPECT_EQ(hl::now_ms(), t0 + 30);
    hl::wait_ms(100);
    hl::tap_key('A');
    EXPECT_FALSE(wait_message(40));
    EXPECT_EQ(hl::now_ms(), t0 + 70);
    EXPECT_TRUE(wait_message(500));  // the key comes when its pause is over, not later
    EXPECT_EQ(hl::now_ms(), t0 + 130);
    EXPECT_TRUE(wait_message(500));  // a message waits: no time passes
    EXPECT_EQ(hl::now_ms(), t0 + 130);
}

int pointer_questions = 0;
void counting_pointer(std::int32_t& x, std::int32_t& y) {
    ++pointer_questions;
    x = 7;
    y = 9;
}

TEST(PointerQuery, TheDesktopIsAskedOnceUntilTheProgramLooksForInput) {
    Backend b;
    b.pointer_position = counting_pointer;
    set_backend(b);
    pointer_questions = 0;
    std::int32_t x = 0, y = 0;
    get_cursor_pos(x, y);
    get_cursor_pos(x, y);
    EXPECT_EQ(pointer_questions, 1);
    EXPECT_EQ(x, 7);
    Msg m;
    peek_message(m, 0, false);
    get_cursor_pos(x, y);
    EXPECT_EQ(pointer_questions, 2);
    reset_input_state();
}

TEST(BackendDefaults, AnEmptyBackendAnswersSafely) {
    Backend b;
    b.message_box = nullptr;  // left out on purpose: set_backend fills it in
    set_backend(b);
    EXPECT_EQ(backend().message_box("t", "c", 0), 0);  // no box shown: no button pressed
    std::string path;
    std::uint32_t error = 7;
    EXPECT_FALSE(backend().open_file("Open", path, error));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(backend().keyboard_layout_name(), "00000409");
    EXPECT_FALSE(backend().next_input(true));
    set_cursor_pos(12, 34);
    std::int32_t x = 0, y = 0;
    get_cursor_pos(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    reset_input_state();
}

}  // namespace
