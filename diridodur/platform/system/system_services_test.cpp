/*
 * Checks which chooser answers when the display has none of its own, when it has one, and when
 * service entries are null. Fake choosers record their calls in a shared record, which is cleared
 * before each test. The services and the backend are process-wide, so each test installs both and
 * the headless display is put back afterwards.
 */
#include "diridodur/platform/system/system_services.h"

#include <gtest/gtest.h>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/system/power.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/system/terminal.h"

namespace diridodur::platform {
namespace {

// What the system's choosers were asked, and what they answer.
struct SystemChoosers {
    std::vector<FileRequest> files;
    int fonts = 0;
};
SystemChoosers asked;

bool system_file(const FileRequest& request, std::string& path, std::uint32_t& error) {
    asked.files.push_back(request);
    error = 0;
    // The title goes into the path, so a request titled "Open" answers "/tmp/Open.bmp" and shows
    // that the title got through.
    path = "/tmp/" + request.title + ".bmp";
    return true;
}

bool system_font(LogFont& lf) {
    ++asked.fonts;
    lf.weight = 700;
    return true;
}

class SystemServicesSeam : public ::testing::Test {
protected:
    void SetUp() override { asked = SystemChoosers{}; }
    void TearDown() override { headless::install(); }
};

// A display without choosers of its own (SDL) shows the system's; one with its own
// (Windows, the headless fakes) keeps them.
TEST_F(SystemServicesSeam, ADisplayWithoutChoosersShowsTheSystemsOnes) {
    SystemServices s;
    s.choose_file = system_file;
    s.choose_font = system_font;
    set_system_services(s);
    // A default backend brings no choosers, which sends the calls on to the services.
    set_backend(Backend{});

    char buffer[64] = "";
    std::uint32_t error = 7;
    ASSERT_TRUE(open_file_chooser(0, "Open", buffer, sizeof buffer, error));
    EXPECT_STREQ(buffer, "/tmp/Open.bmp");
    FileRequest save;
    save.save = true;
    save.title = "Save";
    std::filesystem::path path;
    ASSERT_TRUE(request_file(save, path, error));
    EXPECT_EQ(path, std::filesystem::path("/tmp/Save.bmp"));
    // Both entry points reach the same chooser, in call order; the save flag tells their requests
    // apart.
    ASSERT_EQ(asked.files.size(), 2u);
    EXPECT_FALSE(asked.files[0].save);
    EXPECT_TRUE(asked.files[1].save);
    LogFont lf;
    EXPECT_TRUE(choose_font(lf));
    EXPECT_EQ(lf.weight, 700);
    EXPECT_EQ(asked.fonts, 1);

    headless::install();
    // Set again after the install, because the headless display puts its own services in place.
    set_system_services(s);  // the headless display's own choosers answer, not the system's
    headless::answer_open_file(std::string("/tmp/headless.bmp"));
    ASSERT_TRUE(open_file_chooser(0, "Open", buffer, sizeof buffer, error));
    EXPECT_STREQ(buffer, "/tmp/headless.bmp");
    // No font answer was prepared, so the headless chooser cancels; the counts below stay at 2 and
    // 1, proving the system's were not asked.
    EXPECT_FALSE(choose_font(lf));
    EXPECT_EQ(asked.files.size(), 2u);
    EXPECT_EQ(asked.fonts, 1);
}

TEST_F(SystemServicesSeam, EntriesLeftOutAnswerSafely) {
    SystemServices s;
    // The constructor has already filled these, so they are nulled by hand to make
    // set_system_services restore them.
    s.exit_windows = nullptr;
    s.free_console = nullptr;
    s.choose_file = nullptr;
    set_system_services(s);
    set_backend(Backend{});
    exit_windows_ex(EWX_SHUTDOWN, 0);  // nothing asked of the machine, nothing called
    EXPECT_FALSE(free_console());
    char buffer[8] = "keep";
    // Starts nonzero so that the 0 expected below must have been written by the call.
    std::uint32_t error = 7;
    EXPECT_FALSE(open_file_chooser(0, "Open", buffer, sizeof buffer, error));
    EXPECT_EQ(error, 0u);
    EXPECT_STREQ(buffer, "keep");
}

}  // namespace
}  // namespace diridodur::platform
