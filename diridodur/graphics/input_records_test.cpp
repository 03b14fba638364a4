#include "diridodur/graphics/input_records.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/input_records_internal.h"
#include "diridodur/platform/messages.h"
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

}  // namespace
}  // namespace diridodur
