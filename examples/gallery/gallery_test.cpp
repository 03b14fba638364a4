// The gallery driven as a person would, by its objects' names: the slider pair moves
// the progress bar, buttons and boxes are ticked, text boxes typed into (completion,
// auto-advance, the Greek layout), windows activated, every message box answered,
// and Exit or a closed window ends the program.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <diridodur/testing.h>

#include "examples/gallery/gallery.h"
#include "diridodur/objects/object_table_internal.h"  // the active window's EXTRA2, by slot
#include "diridodur/platform/cursor_file.h"  // pointer files as the platform reads them
#include "diridodur/platform/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"

namespace {

namespace hl = platform::headless;
namespace dt = diridodur::testing;
using namespace diridodur;

const Color RED = make_color(255, 0, 0);
const Color BLUE = make_color(0, 0, 255);
const Color WHITE = make_color(255, 255, 255);
const Color LIT = make_color(255, 230, 23);
const Color PANEL = make_color(208, 219, 241);

class Gallery : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        start();
    }
    // A fresh desktop, with the working directory where the program finds the default
    // skin and the pointer files.
    static void start() {
        dt::start_scenario();
        ASSERT_TRUE(platform::set_current_directory(test_support::source_path("resources")));
    }
    // Runs the gallery on the script; every check the script makes must hold.
    static void run_gallery() {
        const dt::RunResult r = dt::run_app(gallery::run);
        EXPECT_TRUE(r.ok()) << r.report();
        EXPECT_EQ(r.exit_code, 0);
    }
    static bool active(const std::string& window) {
        const GuiObject* o = object_at(last_object_named(window));
        return o && o->extra2 == 1;
    }
    // In the middle of the script: which window is the active one.
    static void expect_active(const std::string& window, const std::string& other) {
        dt::at_this_point("expect " + window + " active", [window, other] {
            if (!active(window) || active(other)) dt::fail(window + " is not the only active window");
        });
    }
    // How many pixels of a capture inside the object's rectangle (grown by `grow` on
    // every side) have the colour.
    static int count_in(const platform::Bitmap& b, const std::string& name, Color c, int grow = 0) {
        int n = 0;
        for (int y = object_geometry(name, "Y1") - grow; y <= object_geometry(name, "Y2") + grow; ++y)
            for (int x = object_geometry(name, "X1") - grow; x <= object_geometry(name, "X2") + grow; ++x)
                if (platform::contains(b, x, y) && b.pixels[static_cast<std::size_t>(y) * b.width + x] == c) ++n;
        return n;
    }
    static Color at(const platform::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }
};

TEST_F(Gallery, FirstFrameMatchesTheReferenceAndExitEndsIt) {
    dt::wait(20);
    const std::size_t first = dt::capture();
    dt::click("EXIT");
    run_gallery();
    EXPECT_TRUE(hl::message_boxes().empty()) << "the skin loads without a message";
    EXPECT_FALSE(main_window_open());
    EXPECT_EQ(object_value("EXIT"), "4");
    ASSERT_EQ(hl::captures().size(), 1u);
    EXPECT_TRUE(test_support::matches_reference(hl::captures()[first], "gallery_first_frame"));
}

TEST_F(Gallery, TheSliderPairMovesTheBarByTensWithinItsEnds) {
    dt::expect_value("PROGRESS", "30");
    dt::click("FASTER");
    dt::click("FASTER");
    dt::wait(100);
    dt::expect_value("PROGRESS", "50");
    const std::size_t at_50 = dt::capture();
    dt::click("SLOWER");
    dt::expect_value("PROGRESS", "40");
    for (int i = 0; i < 7; ++i) dt::click("FASTER");
    dt::expect_value("PROGRESS", "100");
    for (int i = 0; i < 11; ++i) dt::click("SLOWER");
    dt::wait(100);
    dt::expect_value("PROGRESS", "0");
    const std::size_t at_0 = dt::capture();
    dt::click("EXIT");
    run_gallery();
    // The bar (100..340) fills from x 104 to 100 + 240 * 50 / 100 - 4 = 216; its top
    // row lies above the label.
    const int top = object_geometry("PROGRESS", "Y1") + 3;
    const platform::Bitmap& half = hl::captures()[at_50];
    EXPECT_EQ(at(half, 105, top), RED);
    EXPECT_EQ(at(half, 214, top), RED);
    EXPECT_NE(at(half, 220, top), RED);
    EXPECT_EQ(count_in(hl::captures()[at_0], "PROGRESS", RED), 0);
}

TEST_F(Gallery, QuickClicksOnTheSliderPairAllCount) {
    // Clicks that pile up while the program shows a press (100 ms each) all count, and
    // the bar stops at its end however many come.
    auto quick_clicks = [](int n) {
        dt::at_this_point(std::to_string(n) + " quick clicks", [n] {
            hl::start_burst();
            for (int i = 0; i < n; ++i) hl::click(1);
            hl::end_burst();
        });
        dt::wait(1000);
    };
    dt::move_onto("FASTER");
    quick_clicks(5);
    dt::expect_value("PROGRESS", "80");
    quick_clicks(5);
    dt::expect_value("PROGRESS", "100");
    dt::move_onto("SLOWER");
    quick_clicks(3);
    dt::expect_value("PROGRESS", "70");
    dt::click("EXIT");
    run_gallery();
}

TEST_F(Gallery, PictureButtonsAndCheckBoxesGoDownAndUpAgain) {
    for (const char* name : {"BUTTON_LARGE", "BUTTON_SMALL", "CHECK_LARGE", "CHECK_SMALL"}) {
        dt::click(name);
        dt::expect_value(name, "3");
    }
    dt::expect_value("STATES", "Buttons: down, down  Boxes: ticked, ticked");
    dt::click("BUTTON_SMALL");
    dt::click("CHECK_LARGE");
    dt::expect_value("BUTTON_SMALL", "1");
    dt::expect_value("CHECK_LARGE", "1");
    dt::expect_value("STATES", "Buttons: down, up  Boxes: empty, ticked");
    dt::click("EXIT");
    run_gallery();
}

TEST_F(Gallery, TypingCompletesFromTheTextMemoryAndEscapeKeepsTheText) {
    dt::type_into("TEXT1", "Hell");  // type_into's Enter takes the offer "o world"
    dt::tap_key(dt::KEY_ENTER);      // and this one ends editing
    dt::expect_value("TEXT1", "Hello world");
    dt::type_into("TEXT2", "Good");
    dt::tap_key(dt::KEY_ENTER);
    dt::expect_value("TEXT2", "Good morning");
    dt::click("TEXT3");
    dt::type_keys("abc");
    dt::tap_key(dt::KEY_ESCAPE);
    dt::expect_value("TEXT3", "");
    dt::move_onto("NOTE");  // off the boxes: what they show is the program's painting
    dt::wait(100);
    const std::size_t shown = dt::capture();
    dt::click("EXIT");
    run_gallery();
    const platform::Bitmap& b = hl::captures()[shown];
    EXPECT_GT(count_in(b, "TEXT1", WHITE), 50) << "Hello world is shown";
    EXPECT_GT(count_in(b, "TEXT2", WHITE), 50) << "Good morning is shown";
    EXPECT_EQ(count_in(b, "TEXT3", WHITE), 0) << "the text Escape took back is wiped";
}

TEST_F(Gallery, AutoAdvanceMovesThePointerIntoTheNextTextBox) {
    dt::click("AUTO_ADVANCE");
    dt::expect_value("AUTO_ADVANCE", "3");
    dt::type_into("TEXT1", "abc");
    // Enter moved the pointer into TEXT2: a click right there edits it.
    hl::click(1);
    dt::type_keys("def");
    dt::tap_key(dt::KEY_ENTER);
    dt::expect_value("TEXT1", "abc");
    dt::expect_value("TEXT2", "def");
    dt::click("AUTO_ADVANCE");  // off again: after Enter the pointer stays in TEXT3,
    dt::type_into("TEXT3", "x");
    hl::click(1);  // so this click edits TEXT3 once more
    dt::type_keys("y");
    dt::tap_key(dt::KEY_ENTER);
    dt::expect_value("TEXT3", "xy");
    dt::expect_value("TEXT1", "abc");
    dt::click("EXIT");
    run_gallery();
}

TEST_F(Gallery, TheLayoutSwitchTypesGreekAndF1SwitchesBack) {
    dt::click("LAYOUT");
    dt::expect_value("LAYOUT_NOW", "Layout: Greek");
    dt::type_into("TEXT2", "abc");
    dt::expect_value("TEXT2", "\xE1\xE2\xF8");  // alpha, beta, psi
    dt::click("TEXT3");
    dt::tap_key(dt::KEY_F1);
    dt::type_keys("a");
    dt::tap_key(dt::KEY_ENTER);
    dt::expect_value("TEXT3", "a");
    dt::expect_value("LAYOUT_NOW", "Layout: English");
    dt::click("EXIT");
    run_gallery();
}

TEST_F(Gallery, AClickOnAnEmptyPartOfAWindowMakesItActive) {
    dt::click("FIRST");  // its middle is empty and outside the second window
    expect_active("FIRST", "SECOND");
    dt::wait(50);
    const std::size_t first_on_top = dt::capture();
    dt::move_onto("SECOND", 300, 300);
    hl::click(1);
    expect_active("SECOND", "FIRST");
    dt::wait(50);
    const std::size_t second_on_top = dt::capture();
    dt::move_to(600, 200);  // inside both windows: neither is taken
    hl::click(1);
    expect_active("SECOND", "FIRST");
    dt::click("EXIT");
    run_gallery();
    // Where the windows overlap, the active one is painted on top.
    EXPECT_EQ(at(hl::captures()[first_on_top], 600, 200), PANEL);
    EXPECT_NE(hl::captures()[first_on_top].pixels, hl::captures()[second_on_top].pixels);
    EXPECT_EQ(at(hl::captures()[second_on_top], 600, 230), PANEL);
    EXPECT_NE(at(hl::captures()[second_on_top], 600, 180), PANEL) << "the second window's title bar";
}

TEST_F(Gallery, EveryMessageBoxShowsAndItsAnswerIsShown) {
    struct Case {
        const char* button;
        const char* set;
        int answer;
        const char* word;
        std::uint32_t buttons;
    };
    const Case cases[] = {
        {"BOX_OK", "OK", platform::IDOK, "ok", 0},
        {"BOX_OK_CANCEL", "OK/CANCEL", platform::IDCANCEL, "cancel", 1},
        {"BOX_YES_NO", "YES/NO", platform::IDNO, "no", 4},
        {"BOX_YES_NO_CANCEL", "YES/NO/CANCEL", platform::IDYES, "yes", 3},
        {"BOX_ABORT_RETRY_IGNORE", "ABORT/RETRY/IGNORE", platform::IDIGNORE, "ignore", 2},
        {"BOX_RETRY_CANCEL", "RETRY/CANCEL", platform::IDRETRY, "retry", 5},
    };
    for (const Case& c : cases) {
        hl::answer_message_box(c.answer);
        dt::click(c.button);
        dt::expect_message_box(std::string("A message box with ") + c.set + ". Pick one.");
        dt::expect_value("ANSWER", std::string("Message box answer: ") + c.word);
    }
    dt::click("EXIT");
    run_gallery();
    ASSERT_EQ(hl::message_boxes().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].set);
        EXPECT_EQ(hl::message_boxes()[i].caption, "Gallery");
        EXPECT_EQ(hl::message_boxes()[i].style & 0xF, cases[i].buttons);
        EXPECT_EQ(hl::message_boxes()[i].style & platform::MB_TASKMODAL, platform::MB_TASKMODAL);
        EXPECT_EQ(hl::message_boxes()[i].answer, cases[i].answer);
    }
}

TEST_F(Gallery, AboutBoxAndOpenFileDialog) {
    hl::answer_open_file(std::string("/tmp/photo.jpg"));
    dt::click("ABOUT");
    dt::click("OPEN");
    dt::expect_message_box("Function not implemented fully yet !");
    dt::expect_message_box("Success!");
    dt::wait(50);
    const std::size_t lines = dt::capture();
    dt::click("EXIT");
    run_gallery();
    ASSERT_GE(hl::message_boxes().size(), 1u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "About Orvel`s Duvizuv Ozader");
    ASSERT_EQ(hl::file_choosers().size(), 1u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Open File");
    // The dialog wrote the chosen path on the band kept for it, centred.
    const platform::Bitmap& b = hl::captures()[lines];
    int white = 0;
    for (int y = 612; y < 612 + 16; ++y)
        for (int x = 350; x < 550; ++x) white += at(b, x, y) == WHITE;
    EXPECT_GT(white, 50);
}

TEST_F(Gallery, IconsAndTheLayerTurnOnAndOff) {
    dt::click("ICON_TICK");
    dt::click("ICON_CLOSE");
    dt::expect_value("ICON_TICK", "4");
    dt::expect_value("ICON_STATE", "On: Tick, Close");
    dt::click("ICON_TICK");
    dt::expect_value("ICON_TICK", "1");
    dt::expect_value("ICON_STATE", "On: Close");
    dt::click("SWATCH");
    dt::expect_value("SWATCH", "4");
    dt::wait(50);
    const std::size_t shown = dt::capture();
    dt::click("SWATCH");
    dt::expect_value("SWATCH", "1");
    dt::wait(50);
    const std::size_t swatch_off = dt::capture();
    dt::click("EXIT");
    run_gallery();
    // An icon that is on has a yellow frame; the program paints the layer's box in the
    // colour of its VALUE.
    const platform::Bitmap& b = hl::captures()[shown];
    EXPECT_GT(count_in(b, "ICON_CLOSE", LIT, 30), 20);
    EXPECT_EQ(count_in(b, "ICON_TICK", LIT, 20), 0);
    const int x = object_geometry("SWATCH", "X1") + 2, y = object_geometry("SWATCH", "Y1") + 2;
    EXPECT_EQ(at(b, x, y), make_color(214, 120, 30));
    EXPECT_EQ(at(hl::captures()[swatch_off], x, y), make_color(52, 96, 184));
}

TEST_F(Gallery, PointerPadsShowTheirShapesAndTheLabelLightsUp) {
    std::vector<hl::CursorRecord> shapes;
    auto note_shape = [&shapes](const std::string& pad) {
        dt::move_onto(pad);
        dt::wait(100);
        dt::at_this_point("note the pointer", [&shapes] { shapes.push_back(hl::cursor_changes().back()); });
    };
    note_shape("POINTER_WAIT");
    dt::expect_value("POINTER_NOW", "Pointer: wait");
    note_shape("POINTER_MAGNIFY");
    dt::expect_value("POINTER_NOW", "Pointer: magnify");
    dt::move_onto("HELLO");
    dt::wait(100);
    const std::size_t hovered = dt::capture();
    hl::press_button(1);
    const std::size_t clicked = dt::capture();  // seen once the pass took the press
    hl::release_button(1);
    dt::click("EXIT");
    run_gallery();
    ASSERT_EQ(shapes.size(), 2u);
    const char* files[] = {"Wait.cur", "Magnify.cur"};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(files[i]);
        platform::CursorImage want;
        ASSERT_TRUE(platform::load_cursor_file(test_support::source_path("resources/Resources/Pointers/") + files[i], want));
        EXPECT_TRUE(shapes[i].visible);
        EXPECT_FALSE(shapes[i].arrow);
        EXPECT_EQ(shapes[i].hot_x, want.hot_x);
        EXPECT_EQ(shapes[i].hot_y, want.hot_y);
        EXPECT_EQ(shapes[i].width, want.width);
    }
    EXPECT_GT(count_in(hl::captures()[hovered], "HELLO", BLUE), 20) << "a label under the pointer is blue";
    EXPECT_GT(count_in(hl::captures()[clicked], "HELLO", RED), 20) << "a clicked label is red";
}

TEST_F(Gallery, WithoutItsSkinTheGalleryTellsSoAndStillRuns) {
    const std::string elsewhere = test_support::source_path("tests");
    ASSERT_TRUE(platform::set_current_directory(elsewhere));
    dt::wait(20);
    dt::click("FASTER");  // drawn buttons need no skin
    dt::expect_value("PROGRESS", "40");
    dt::click("EXIT");
    run_gallery();
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "Error");
    EXPECT_EQ(hl::message_boxes()[0].text.rfind("Could not open skin folder ", 0), 0u) << hl::message_boxes()[0].text;
}

// Closing the window whatever the program is doing ends it with 0.
TEST_F(Gallery, ClosingTheWindowMidWayEndsTheProgram) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"while typing into a text box", [] {
             dt::click("TEXT1");
             dt::type_keys("ab");
             dt::close_window();
         }},
        {"right after a message box", [] {
             dt::click("BOX_YES_NO");
             dt::close_window();
         }},
        {"while a caption button shows its press", [] {
             dt::move_onto("FASTER");
             dt::at_this_point("click and close at once", [] {
                 hl::start_burst();
                 hl::click(1);
                 hl::close_window();
                 hl::end_burst();
             });
         }},
        {"while the pointer rests on a button", [] {
             dt::move_onto("ABOUT");
             dt::wait(500);
             dt::close_window();
         }},
    };
    for (const auto& [what, script] : cases) {
        SCOPED_TRACE(what);
        start();
        script();
        run_gallery();
        EXPECT_FALSE(main_window_open());
        EXPECT_EQ(object_value("TEXT1"), "");
    }
}

}  // namespace
