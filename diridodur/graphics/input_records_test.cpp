#include "diridodur/graphics/input_records.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/input_records_internal.h"
#include "diridodur/platform/window/messages.h"
#include "tests/support.h"

namespace diridodur {
namespace {

using InputRecords = test_support::HeadlessTest;

// Presses dispatched together (as an event pass's waits dispatch them) all stay, in
// order, while the last-key record keeps only the latest; releases and mouse messages
// are not presses.
TEST_F(InputRecords, KeyPressesQueueInTheOrderPressed) {
    const std::uint32_t messages[][2] = {
        {platform::WM_KEYDOWN, 'N'},  {platform::WM_KEYUP, 'N'},      {platform::WM_LBUTTONDOWN, 0},
        {platform::WM_KEYDOWN, 'H'},  {platform::WM_SYSKEYDOWN, 'F'}, {platform::WM_KEYUP, 'H'},
        {platform::WM_KEYDOWN, 0x25}, {platform::WM_SETCURSOR, 0},
    };
    for (const auto& m : messages) record_input_message(m[0], m[1]);
    EXPECT_EQ(last_key_code(), 0x25);
    EXPECT_EQ(next_key_press(), 'N');
    EXPECT_EQ(next_key_press(), 'H');
    EXPECT_EQ(next_key_press(), 0x25);
    EXPECT_EQ(next_key_press(), NO_EVENT);
    set_last_key_code(NO_EVENT);  // a reader of the record takes nothing from the queue
    record_input_message(platform::WM_KEYDOWN, 'V');
    set_last_key_code(NO_EVENT);
    EXPECT_EQ(next_key_press(), 'V');
}

TEST_F(InputRecords, AFullQueueDropsItsOldestAndAResetEmptiesIt) {
    for (std::int32_t k = 1; k <= KEY_QUEUE + 3; ++k)
        record_input_message(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(k));
    for (std::int32_t k = 4; k <= KEY_QUEUE + 3; ++k) ASSERT_EQ(next_key_press(), k);
    EXPECT_EQ(next_key_press(), NO_EVENT);
    record_input_message(platform::WM_KEYDOWN, 'A');
    clear_input_records();  // the window went away
    EXPECT_EQ(next_key_press(), NO_EVENT);
    record_input_message(platform::WM_KEYDOWN, 'B');
    reset_input_records();
    EXPECT_EQ(next_key_press(), NO_EVENT);
}

// A press stays until a reader takes it, with the point it was made at: its release and
// the pointer's moves handled before the reader looks do not hide it. After it was
// taken, the slots say what came last again.
TEST_F(InputRecords, APressWaitsForItsReaderWithItsPoint) {
    const auto point = [](int x, int y) { return static_cast<std::intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)); };
    record_input_message(platform::WM_SETCURSOR, 0);
    record_input_message(platform::WM_LBUTTONDOWN, 0, point(40, 7));
    record_input_message(platform::WM_SETCURSOR, 0);
    record_input_message(platform::WM_LBUTTONUP, 0, point(41, 8));
    record_input_message(platform::WM_SETCURSOR, 0);
    record_input_message(platform::WM_RBUTTONDOWN, 0, point(-3, -20));  // left of and above the window
    EXPECT_EQ(mouse_button_event(1), BUTTON_DOWN);
    EXPECT_EQ(mouse_button_event(3), BUTTON_DOWN);
    std::int32_t x = 0, y = 0;
    last_press_position(1, x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 7);
    last_press_position(3, x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, -20);
    EXPECT_EQ(mouse_button_event(2), POINTER_MOVED);
    record_input_message(platform::WM_LBUTTONUP, 0, point(41, 8));
    EXPECT_EQ(mouse_button_event(1), BUTTON_UP);
}

}  // namespace
}  // namespace diridodur
