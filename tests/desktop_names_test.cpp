// Names and texts crossing the desktop boundary: a file chosen on the desktop as
// UTF-8 is shown and loaded under its Windows-1252 name, texts shown by the desktop
// arrive as UTF-8, and a name that does not fit is refused with a message.

#include <gtest/gtest.h>

#include <filesystem>

#include "diridodur/diridodur.h"
#include "diridodur/graphics/base_directory.h"
#include "diridodur/platform/text/desktop_text.h"  // texts as the desktop spells them
#include "diridodur/platform/system/file_dialog.h"  // the chooser's own answers
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"

namespace {

namespace hl = diridodur::platform::headless;
namespace fs = std::filesystem;
using namespace diridodur;

// Names as the desktop spells them, in UTF-8 both ways (Windows' narrow names would
// take the bytes in another code page), and the system's separator.
fs::path u8name(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string utf8_text(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}
const std::string SEP(1, static_cast<char>(fs::path::preferred_separator));

class DesktopNames : public test_support::HeadlessTest {
protected:
    fs::path dir;
    std::string previous;
    void SetUp() override {
        HeadlessTest::SetUp();
        previous = diridodur::platform::current_directory();
        dir = test_support::scratch_dir("names");
    }
    void TearDown() override { diridodur::platform::set_current_directory(previous); }
};

TEST_F(DesktopNames, MessageBoxTextsReachTheDesktopAsUtf8) {
    message_box("Caf\xE9", "5 \x80 for the caf\xE9", "OK", "", "");
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "Caf\xC3\xA9");
    EXPECT_EQ(hl::message_boxes()[0].text, "5 \xE2\x82\xAC for the caf\xC3\xA9");
}

TEST_F(DesktopNames, AChosenCafeBmpIsShownAndLoadedUnderItsOwnName) {
    fs::copy_file(test_support::source_path("tests/samples/bmp/random_37x23.bmp"), dir / u8name("caf\xC3\xA9.bmp"));
    const std::string desktop_path = utf8_text(dir / u8name("caf\xC3\xA9.bmp"));
    std::string library_dir;
    ASSERT_TRUE(diridodur::platform::from_desktop_text(utf8_text(dir), library_dir));
    const std::string library_path = library_dir + SEP + "caf\xE9.bmp";

    // The chooser's answer arrives as library text.
    hl::answer_open_file(desktop_path);
    char buffer[300] = {};
    std::uint32_t error = 1;
    ASSERT_TRUE(diridodur::platform::open_file_chooser(0, "Open File", buffer, sizeof buffer, error));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(std::string(buffer), library_path);

    // The dialog shows it as the library draws its own text.
    ASSERT_TRUE(open_main_window("names", 600, 100, 0));
    clear_screen();
    write_centered(library_path);
    write_centered("????????");
    const diridodur::platform::Bitmap expected = hl::window_pixels();
    clear_screen();
    hl::answer_open_file(desktop_path);
    EXPECT_EQ(open_file_dialog(), "");
    EXPECT_EQ(hl::window_pixels().pixels, expected.pixels);

    // And the library opens it by that name.
    const std::size_t boxes = hl::message_boxes().size();
    ASSERT_TRUE(diridodur::platform::set_current_directory(library_dir));
    load_bmp_picture("caf\xE9");
    EXPECT_EQ(hl::message_boxes().size(), boxes);
    EXPECT_EQ(bmp_width(), 37);
    EXPECT_EQ(bmp_height(), 23);
    EXPECT_GT(find_picture("caf\xE9"), 0);
}

TEST_F(DesktopNames, AChosenNameThatDoesNotFitIsRefusedWithAMessage) {
    hl::answer_open_file(utf8_text(dir / u8name("\xE7\x94\xA8\xE6\x88\xB7.bmp")));
    char buffer[300] = "keep";
    std::uint32_t error = 0;
    EXPECT_FALSE(diridodur::platform::open_file_chooser(0, "Open File", buffer, sizeof buffer, error));
    EXPECT_EQ(error, diridodur::platform::FNERR_INVALIDFILENAME);
    EXPECT_STREQ(buffer, "keep");
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "Open File");
    EXPECT_NE(hl::message_boxes()[0].text.find(SEP + "??.bmp cannot be used"), std::string::npos)
        << hl::message_boxes()[0].text;
}

TEST_F(DesktopNames, WorkingFolderNamesFollowTheSameRule) {
    fs::create_directory(dir / u8name("caf\xC3\xA9"));
    fs::create_directory(dir / u8name("\xE7\x94\xA8"));
    fs::current_path(dir / u8name("caf\xC3\xA9"));
    const std::string here = diridodur::platform::current_directory();
    EXPECT_EQ(here.substr(here.size() - 5), SEP + "caf\xE9");
    // A folder the code page cannot name is still reachable as ".".
    fs::current_path(dir / u8name("\xE7\x94\xA8"));
    EXPECT_EQ(diridodur::platform::current_directory(), ".");
    test_support::write_file(dir / u8name("\xE7\x94\xA8") / "p.bmp",
                             test_support::read_file(test_support::source_path("tests/samples/bmp/random_37x23.bmp")));
    reset_objects(0);
    EXPECT_EQ(base_directory(), "." + SEP);
    load_bmp_picture(base_directory() + "p");
    EXPECT_TRUE(hl::message_boxes().empty());
    EXPECT_EQ(bmp_width(), 37);
}

}  // namespace
