#include "diridodur/graphics/dropped_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diridodur/graphics/dropped_files_internal.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/path_text.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/window/messages.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

class DroppedFiles : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        test_support::HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("Drops", 200, 100, 0));
    }
};

// Dispatches everything waiting and every scripted action, as the program's pump does.
void pump_all() {
    platform::Msg msg;
    while (platform::peek_message(msg, 0, true)) {
        platform::translate_message(msg);
        platform::dispatch_message(msg);
    }
}

std::vector<std::filesystem::path> take_all() {
    std::vector<std::filesystem::path> taken;
    for (std::filesystem::path p = next_dropped_file(); !p.empty(); p = next_dropped_file()) taken.push_back(p);
    return taken;
}

// Names as file managers hand them over: spaces, other scripts, characters that look
// like URI escapes, a name the library's code page cannot hold.
TEST_F(DroppedFiles, EveryFileOfADropReachesTheProgramWithItsNameIntact) {
    const std::vector<std::string> names = {
        "/tmp/holiday photo.jpg",
        "/tmp/Fj\xC3\xA4ll/\xC3\x86r\xC3\xB8 \xE5\x86\x99\xE7\x9C\x9F.png",  // Fjäll/Ærø 写真.png
        "/tmp/100%25 sure%.bmp",                                             // kept as written, not decoded
        "/tmp/a\\b #1 'quoted' \"too\".ixo",
    };
    hl::drop_files(names);
    pump_all();
    const std::vector<std::filesystem::path> taken = take_all();
    ASSERT_EQ(taken.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(taken[i], path_from_utf8(names[i]));
        EXPECT_EQ(path_utf8(taken[i]), names[i]);
    }
}

// Two drops come one message each, in order; empty names are no files, and a drop of
// none posts nothing.
TEST_F(DroppedFiles, DropsArriveAsOneMessageEachInOrder) {
    pump_all();
    hl::start_burst();
    hl::drop_files({"/tmp/first.bmp", "", "/tmp/second.bmp"});
    hl::drop_files({""});
    hl::drop_files({"/tmp/third.bmp"});
    hl::end_burst();
    platform::Msg msg;
    ASSERT_TRUE(platform::peek_message(msg, 0, false));
    EXPECT_EQ(platform::queued_message_count(), 2);
    EXPECT_TRUE(next_dropped_file().empty());  // nothing before the message is dispatched
    pump_all();
    EXPECT_EQ(take_all(), (std::vector<std::filesystem::path>{"/tmp/first.bmp", "/tmp/second.bmp", "/tmp/third.bmp"}));
}

TEST_F(DroppedFiles, AFullQueueForgetsTheOldestAndAResetEmptiesIt) {
    std::vector<std::string> names;
    for (std::int32_t k = 1; k <= DROPPED_FILE_QUEUE + 3; ++k) names.push_back("/tmp/" + std::to_string(k));
    hl::drop_files(names);
    pump_all();
    for (std::int32_t k = 4; k <= DROPPED_FILE_QUEUE + 3; ++k)
        ASSERT_EQ(next_dropped_file(), std::filesystem::path("/tmp/" + std::to_string(k)));
    EXPECT_TRUE(next_dropped_file().empty());
    hl::drop_files({"/tmp/x"});
    pump_all();
    reset_dropped_files();
    EXPECT_TRUE(next_dropped_file().empty());
}

// The drop is let go once its message was handled; a drop whose message was never
// handled stops naming files once DROP_CAPACITY newer drops came.
TEST_F(DroppedFiles, ADropLivesUntilHandledOrOvertaken) {
    pump_all();
    platform::report_files_dropped(main_window_handle(), {"/tmp/kept.bmp"});
    platform::Msg msg;
    ASSERT_TRUE(platform::peek_message(msg, 0, true));
    ASSERT_EQ(msg.message, platform::WM_DROPFILES);
    const auto drop = static_cast<platform::Hdrop>(msg.wparam);
    EXPECT_EQ(platform::drop_file_count(drop), 1);
    EXPECT_EQ(platform::drop_file(drop, 0), std::filesystem::path("/tmp/kept.bmp"));
    EXPECT_TRUE(platform::drop_file(drop, 1).empty());
    platform::dispatch_message(msg);
    EXPECT_EQ(platform::drop_file_count(drop), 0);
    EXPECT_EQ(take_all(), std::vector<std::filesystem::path>{"/tmp/kept.bmp"});

    const platform::Hdrop unread = platform::store_drop({"/tmp/unread.bmp"});
    for (int k = 1; k < platform::DROP_CAPACITY; ++k) platform::store_drop({"/tmp/newer.bmp"});
    EXPECT_EQ(platform::drop_file_count(unread), 1);
    platform::store_drop({"/tmp/newest.bmp"});
    EXPECT_EQ(platform::drop_file_count(unread), 0);
    EXPECT_EQ(platform::store_drop({"", ""}), 0u);
    platform::report_files_dropped(0, {"/tmp/nowhere.bmp"});  // no window of ours: nothing
    EXPECT_EQ(platform::queued_message_count(), 0);
}

}  // namespace
}  // namespace diridodur
