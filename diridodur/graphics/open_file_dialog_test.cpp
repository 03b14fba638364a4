/*
 * Tests both file dialogs with a scripted chooser on the headless display. What open_file_dialog
 * writes can only be seen as pixels, so a test captures the surface after the dialog, then has
 * two_lines draw the expected texts on a new window and compares the two pictures. That order is
 * fixed, because two_lines replaces the desktop and its records. For choose_open_file the returned
 * path and error word are checked directly, and the surface must stay untouched.
 */
#include "diridodur/graphics/open_file_dialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

// A new headless desktop with a 400 x 100 window, the text position at its top.
void fresh_window() {
    // The old window goes first, then the desktop is replaced. The new desktop knows no registered
    // titles, so "dialog" can be opened again, and its lists of boxes and choosers start empty.
    close_main_window();
    hl::install();
    ASSERT_TRUE(open_main_window("dialog", 400, 100, 0));
    move_text_to(0, 0);
}

// The window's pixels after writing these two lines centred on a fresh surface.
platform::Bitmap two_lines(const std::string& first, const std::string& second) {
    fresh_window();
    write_centered(first);
    write_centered(second);
    return hl::window_pixels();
}

class OpenFileDialog : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fresh_window();
    }
    // Runs the dialog and checks what every run shows; returns the surface.
    platform::Bitmap run(bool success) {
        EXPECT_EQ(open_file_dialog(), "");
        const auto& boxes = hl::message_boxes();
        // The notice is shown in every run; a chosen file adds the success box.
        EXPECT_EQ(boxes.size(), success ? 2u : 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].text, "Function not implemented fully yet !");
            EXPECT_EQ(boxes[0].caption, "Diridodur ");
            EXPECT_EQ(boxes[0].style, platform::MB_OK);
        }
        if (success && boxes.size() == 2) {
            EXPECT_EQ(boxes[1].text, "Success!");
            EXPECT_EQ(boxes[1].caption, "Diridodur ");
            EXPECT_EQ(boxes[1].style, platform::MB_OK);
        }
        EXPECT_EQ(hl::file_choosers().size(), 1u);
        if (!hl::file_choosers().empty()) {
            EXPECT_EQ(hl::file_choosers()[0].title, "Open File");
            // Exactly one box existed when the chooser opened, which proves that the notice came
            // before it.
            EXPECT_EQ(hl::file_choosers()[0].boxes_before, 1u);  // after the notice
        }
        return hl::window_pixels();
    }
};

bool same_pixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(OpenFileDialog, CancelWritesAnEmptyLineAndTheUnknownErrorWord) {
    // A cancel leaves the error code at 0, which has no entry among the error words and so is
    // written as question marks.
    const platform::Bitmap shown = run(false);  // nothing queued: the user cancels
    EXPECT_TRUE(same_pixels(shown, two_lines("", "????????")));
    // Guards the comparison itself: if the question marks left no pixels, the check above would
    // pass whatever was written.
    EXPECT_FALSE(same_pixels(shown, two_lines("", "")));
}

TEST_F(OpenFileDialog, ChosenPathIsWrittenAfterASuccessBox) {
    hl::answer_open_file(std::string("/home/me/pictures/sea.bmp"));
    const platform::Bitmap shown = run(true);
    // The second line is written after a success too, and code 0 again yields the question marks.
    EXPECT_TRUE(same_pixels(shown, two_lines("/home/me/pictures/sea.bmp", "????????")));
}

TEST_F(OpenFileDialog, PathMustFitTheBufferOf150BytesWithItsTerminator) {
    // 149 characters and the terminator fill the 150 bytes exactly; 150 characters would need 151.
    const std::string fits(149, 'a'), too_long(150, 'b');
    hl::answer_open_file(fits);
    platform::Bitmap shown = run(true);
    EXPECT_TRUE(same_pixels(shown, two_lines(fits, "????????")));

    // run expects a single chooser record and a fixed number of boxes, so the second half needs a
    // new desktop.
    fresh_window();
    hl::answer_open_file(too_long);
    shown = run(false);
    EXPECT_TRUE(same_pixels(shown, two_lines("", "BUFFFFFFFER")));
}

TEST_F(OpenFileDialog, ChooserFailuresAreNamedOnTheSecondLine) {
    struct Case {
        std::uint32_t code;
        const char* word;
    };
    const Case cases[] = {
        {platform::FNERR_BUFFERTOOSMALL, "BUFFFFFFFER"}, {platform::CDERR_MEMALLOCFAILURE, "MEMALOC"},
        {platform::CDERR_MEMLOCKFAILURE, "MEMLOCK"},     {platform::CDERR_STRUCTSIZE, "STRUCTSIZE"},
        {platform::CDERR_INITIALIZATION, "INIT"},        {0xFFFF, "????????"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        fresh_window();
        // No path together with a code makes the chooser fail with that code; 0xFFFF stands for
        // one without a word of its own.
        hl::answer_open_file(std::nullopt, c.code);
        const platform::Bitmap shown = run(false);
        EXPECT_TRUE(same_pixels(shown, two_lines("", c.word)));
    }
}

TEST(OpenFileDialogPlatform, BackendWithoutAChooserCancels) {
    platform::set_backend(platform::Backend{});
    char buffer[8] = "keep";
    // Starts at a value other than 0, so the check below shows that the call resets it even though
    // the buffer is left alone.
    std::uint32_t error = 7;
    EXPECT_FALSE(platform::open_file_chooser(0, "Open File", buffer, sizeof buffer, error));
    EXPECT_EQ(error, 0u);
    EXPECT_STREQ(buffer, "keep");
    hl::install();
}

// The chooser for programs: the choice comes back, of any length, with no notice box
// and nothing written; a cancel and a failure give no path, the failure its word.
TEST_F(OpenFileDialog, ChooseOpenFileHandsTheChoiceBack) {
    // 10 + 300 + 4 = 314 characters, well beyond the 149 that open_file_dialog has room for.
    const std::string long_path = "/pictures/" + std::string(300, 'a') + ".bmp";
    struct Case {
        std::optional<std::string> answer;
        std::uint32_t code;
        const char* path;
        const char* error;
        std::size_t boxes;
    };
    // Paths are answered in UTF-8 and come back in the library's single-byte code page: C3 A9
    // becomes E9. The snowman has no code there, so that name is refused in a box and returns no
    // path and no error word.
    const Case cases[] = {
        {"/home/me/caf\xC3\xA9 (1).jpg", 0, "/home/me/caf\xE9 (1).jpg", "", 0},
        {long_path, 0, long_path.c_str(), "", 0},
        {std::nullopt, 0, "", "", 0},
        {std::nullopt, platform::CDERR_INITIALIZATION, "", "INIT", 0},
        {"/home/me/snow \xE2\x98\x83.bmp", 0, "", "", 1},  // refused in a box: no choice
    };
    // Taken from the untouched window of SetUp; each case opens one of the same size, so the
    // pictures can be compared directly.
    const platform::Bitmap blank = hl::window_pixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        hl::install();
        ASSERT_TRUE(open_main_window("dialog", 400, 100, 0));
        hl::answer_open_file(c.answer, c.code);
        // Old content must be gone afterwards, even when a file was chosen or the user cancelled.
        std::string error = "stale";
        EXPECT_EQ(choose_open_file("Open a picture", error), c.path);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(hl::message_boxes().size(), c.boxes);
        ASSERT_EQ(hl::file_choosers().size(), 1u);
        EXPECT_EQ(hl::file_choosers()[0].title, "Open a picture");
        EXPECT_TRUE(same_pixels(hl::window_pixels(), blank));
        close_main_window();
    }
}

}  // namespace
}  // namespace diridodur
