#include "diridodur/graphics/file_chooser.h"

#include <gtest/gtest.h>

#include <optional>

#include "diridodur/graphics/main_window.h"
#include "diridodur/platform/backend.h"
#include "diridodur/platform/file_dialog.h"
#include "diridodur/platform/headless/headless.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

class FileChooser : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("files", 200, 100, 0));
    }
};

TEST_F(FileChooser, AsksForTheFolderAndKindsInTheDesktopsTextAndAnswersInTheLibrarys) {
    FileChoice c;
    c.save = true;
    c.title = "Save a picture";
    c.folder = "/home/ren\xE9/pictures";  // Windows-1252 é
    c.file_name = "caf\xE9.bmp";
    c.filter_name = "Pictures";
    c.patterns = {"*.bmp", "*.BMP"};
    hl::answer_open_file(std::string("/home/ren\xC3\xA9/pictures/caf\xC3\xA9 2.bmp"));
    std::string error = "old";
    EXPECT_EQ(choose_file(c, error), "/home/ren\xE9/pictures/caf\xE9 2.bmp");
    EXPECT_EQ(error, "");
    ASSERT_EQ(hl::file_requests().size(), 1u);
    const platform::FileRequest& r = hl::file_requests()[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.folder, "/home/ren\xC3\xA9/pictures");
    EXPECT_EQ(r.file_name, "caf\xC3\xA9.bmp");
    EXPECT_EQ(r.patterns, (std::vector<std::string>{"*.bmp", "*.BMP"}));
    ASSERT_EQ(hl::file_choosers().size(), 1u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Save a picture");

    // Cancelled, failed, and a name the code page cannot hold.
    hl::answer_open_file(std::nullopt);
    EXPECT_EQ(choose_file(c, error), "");
    EXPECT_EQ(error, "");
    hl::answer_open_file(std::nullopt, platform::CDERR_INITIALIZATION);
    EXPECT_EQ(choose_file(c, error), "");
    EXPECT_EQ(error, "INIT");
    hl::answer_open_file(std::string("/tmp/snow \xE2\x98\x83.bmp"));
    EXPECT_EQ(choose_file(c, error), "");
    EXPECT_EQ(error, "");
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "Save a picture");
}

TEST_F(FileChooser, ABackendWithOnlyAnOpenChooserOpensAndCancelsSaving) {
    platform::Backend b = platform::backend();
    b.choose_file = nullptr;  // as a backend made before file requests existed
    platform::set_backend(b);
    hl::answer_open_file(std::string("/tmp/a.jpg"));
    hl::answer_open_file(std::string("/tmp/b.jpg"));
    FileChoice c;
    c.title = "Open";
    std::string error;
    EXPECT_EQ(choose_file(c, error), "/tmp/a.jpg");
    c.save = true;
    EXPECT_EQ(choose_file(c, error), "");
    EXPECT_EQ(hl::file_choosers().size(), 1u);  // no chooser was shown for saving
}

}  // namespace
}  // namespace diridodur
