/*
 * Checks the chooser by scripting the user's answers in the headless platform, then inspecting
 * both what `choose_file` returns and the request the platform received. An answer is queued
 * before the call that consumes it.
 */
#include "diridodur/graphics/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "diridodur/graphics/main_window.h"
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/display/headless/headless.h"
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

// The folder, the suggested name and the answer are paths in any script; the other
// texts are the library's.
TEST_F(FileChooser, AsksForTheFolderAndKindsInTheDesktopsTextAndAnswersWithThePath) {
    // Mixes two encodings on purpose: paths are built from Unicode text, whereas the filter name
    // holds a single code page byte.
    FileChoice c;
    c.save = true;
    c.title = "Save a picture";
    c.folder = std::filesystem::path(u8"/home/ren\u00e9/pictures");
    c.file_name = std::filesystem::path(u8"\u0424\u043e\u0442\u043e caf\u00e9.bmp");
    c.filter_name = "Pictures \xE0 voir";  // Windows-1252 à
    c.patterns = {"*.bmp", "*.BMP"};
    hl::answer_open_file(std::string("/home/ren\xC3\xA9/pictures/caf\xC3\xA9 2.bmp"));
    // A non-empty start value shows that success clears the text too.
    std::string error = "old";
    EXPECT_EQ(choose_file(c, error), std::filesystem::path(u8"/home/ren\u00e9/pictures/caf\u00e9 2.bmp"));
    EXPECT_EQ(error, "");
    ASSERT_EQ(hl::file_requests().size(), 1u);
    const platform::FileRequest& r = hl::file_requests()[0];
    EXPECT_TRUE(r.save);
    // Expected as UTF-8 bytes: é is C3 A9 here.
    EXPECT_EQ(r.folder, "/home/ren\xC3\xA9/pictures");
    EXPECT_EQ(r.file_name, "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE caf\xC3\xA9.bmp");
    // The single byte E0 must arrive as the two UTF-8 bytes C3 A0, which shows the code page
    // conversion took place.
    EXPECT_EQ(r.filter_name, "Pictures \xC3\xA0 voir");
    EXPECT_EQ(r.patterns, (std::vector<std::string>{"*.bmp", "*.BMP"}));
    ASSERT_EQ(hl::file_choosers().size(), 1u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Save a picture");

    // Cancelled, failed, and a name in a script the library's code page has not.
    hl::answer_open_file(std::nullopt);
    EXPECT_EQ(choose_file(c, error), "");
    EXPECT_EQ(error, "");
    // The second argument is the failure code; without it, as above, an empty answer counts as a
    // cancel.
    hl::answer_open_file(std::nullopt, platform::CDERR_INITIALIZATION);
    EXPECT_EQ(choose_file(c, error), "");
    EXPECT_EQ(error, "INIT");
    hl::answer_open_file(std::string("/tmp/\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xC3\xA9t\xC3\xA9 \xE2\x98\x83.bmp"));
    EXPECT_EQ(choose_file(c, error), std::filesystem::path(u8"/tmp/\u0424\u043e\u0442\u043e \u00e9t\u00e9 \u2603.bmp"));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(hl::message_boxes().empty());
}

TEST_F(FileChooser, ABackendWithOnlyAnOpenChooserOpensAndCancelsSaving) {
    // Copies the current backend and removes one entry, so everything else still runs headless.
    platform::Backend b = platform::backend();
    b.choose_file = nullptr;  // as a backend made before file requests existed
    platform::set_backend(b);
    hl::answer_open_file(std::string("/tmp/a.jpg"));
    // A second answer stands ready, so the empty result for saving below cannot be put down to a
    // missing answer.
    hl::answer_open_file(std::string("/tmp/b.jpg"));
    FileChoice c;
    c.title = "Open";
    std::string error;
    EXPECT_EQ(choose_file(c, error), "/tmp/a.jpg");
    c.save = true;
    EXPECT_EQ(choose_file(c, error), "");
    // The count of 1 belongs to the opening call.
    EXPECT_EQ(hl::file_choosers().size(), 1u);  // no chooser was shown for saving
}

}  // namespace
}  // namespace diridodur
