// The gallery driven as a person would, by its objects' names: the slider pair moves
// the progress bar, buttons and boxes are ticked, text boxes typed into (completion,
// auto-advance, the Greek layout), icons clicked on picture and caption, windows
// activated, dragged, minimised, maximised and closed, every message box answered, a
// file chosen; every text reads at 3 : 1 on what it is drawn on; Exit or a closed
// window ends the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <diridodur/testing.h>

#include "examples/gallery/gallery.h"
#include "diridodur/platform/codecs/cursor_file.h"  // pointer files as the platform reads them
#include "diridodur/platform/system/file_dialog.h"  // the chooser's failure codes
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"

namespace {

namespace hl = diridodur::platform::headless;
namespace dt = diridodur::testing;
using namespace diridodur;

const Color RED = make_color(255, 0, 0);
const Color BLUE = make_color(0, 0, 255);
const Color WHITE = make_color(255, 255, 255);
const Color LIT = make_color(200, 90, 0);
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
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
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
    static int count_in(const diridodur::platform::Bitmap& b, const std::string& name, Color c, int grow = 0) {
        int n = 0;
        for (int y = object_geometry(name, "Y1") - grow; y <= object_geometry(name, "Y2") + grow; ++y)
            for (int x = object_geometry(name, "X1") - grow; x <= object_geometry(name, "X2") + grow; ++x)
                if (diridodur::platform::contains(b, x, y) && b.pixels[static_cast<std::size_t>(y) * b.width + x] == c) ++n;
        return n;
    }
    static Color at(const diridodur::platform::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }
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
    const diridodur::platform::Bitmap& half = hl::captures()[at_50];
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
    const diridodur::platform::Bitmap& b = hl::captures()[shown];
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
        {"BOX_OK", "OK", diridodur::platform::IDOK, "ok", 0},
        {"BOX_OK_CANCEL", "OK/CANCEL", diridodur::platform::IDCANCEL, "cancel", 1},
        {"BOX_YES_NO", "YES/NO", diridodur::platform::IDNO, "no", 4},
        {"BOX_YES_NO_CANCEL", "YES/NO/CANCEL", diridodur::platform::IDYES, "yes", 3},
        {"BOX_ABORT_RETRY_IGNORE", "ABORT/RETRY/IGNORE", diridodur::platform::IDIGNORE, "ignore", 2},
        {"BOX_RETRY_CANCEL", "RETRY/CANCEL", diridodur::platform::IDRETRY, "retry", 5},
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
        EXPECT_EQ(hl::message_boxes()[i].style & diridodur::platform::MB_TASKMODAL, diridodur::platform::MB_TASKMODAL);
        EXPECT_EQ(hl::message_boxes()[i].answer, cases[i].answer);
    }
}

// An accented name is written in its own letters: the chosen file's line looks as the
// same text does in the library's Western code page, not in the gallery's Greek one.
TEST_F(Gallery, AChosenNameIsWrittenInItsOwnLetters) {
    hl::answer_open_file(std::string("/tmp/caf\xC3\xA9 photo \xC3\xBC.jpg"));
    dt::click("OPEN");
    dt::move_to(5, 5);
    const std::size_t shown = dt::capture();
    dt::click("EXIT");
    run_gallery();
    const std::string text = "Chosen file: /tmp/caf\xE9 photo \xFC.jpg";
    EXPECT_EQ(object_value("CHOSEN_FILE"), text);
    const std::int32_t x = object_geometry("CHOSEN_FILE", "X1"), y = object_geometry("CHOSEN_FILE", "Y1");
    // The line as each code page draws it, on the desk's colour.
    auto drawn = [&](const std::string& charset) {
        open_main_window("letters", 1024, 768, 0);
        create_font("DejaVu Sans", charset, 16, 700, 0, 0);
        clear_to_color(make_color(240, 242, 246));  // the desk
        set_back_mode("TRANSPARENT");
        set_text_color(make_color(12, 16, 32));  // the gallery's ink
        draw_text(x, y, text);
        return hl::window_pixels();
    };
    const diridodur::platform::Bitmap western = drawn("ANSI"), greek = drawn("GREEK");
    const diridodur::platform::Bitmap& b = hl::captures()[shown];
    int differ_western = 0, differ_greek = 0;
    for (int row = y; row < y + 20; ++row)
        for (int col = x; col < x + 400; ++col) {
            differ_western += at(b, col, row) != at(western, col, row);
            differ_greek += at(b, col, row) != at(greek, col, row);
        }
    EXPECT_GT(differ_greek, 0);  // the two code pages draw the line differently
    EXPECT_EQ(differ_western, 0);
}

TEST_F(Gallery, OpenFileShowsThePathTheChooserGave) {
    hl::answer_open_file(std::string("/tmp/photo.jpg"));
    dt::click("OPEN");
    dt::expect_value("CHOSEN_FILE", "Chosen file: /tmp/photo.jpg");
    hl::answer_open_file(std::nullopt);
    dt::click("OPEN");
    dt::expect_value("CHOSEN_FILE", "Chosen file: none (cancelled)");
    hl::answer_open_file(std::nullopt, diridodur::platform::CDERR_INITIALIZATION);
    dt::click("OPEN");
    dt::expect_value("CHOSEN_FILE", "Chosen file: none (the chooser failed: INIT)");
    dt::click("EXIT");
    run_gallery();
    EXPECT_TRUE(hl::message_boxes().empty());
    ASSERT_EQ(hl::file_choosers().size(), 3u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Choose a file");
}

// The library's own dialog, with its notices, is a button of its own; the two lines it
// writes (the path and "????????") leave no trace on the desk.
TEST_F(Gallery, AboutBoxAndTheLibrarysTestDialog) {
    hl::answer_open_file(std::string("/tmp/photo.jpg"));
    dt::click("ABOUT");
    dt::move_to(450, 640);
    dt::wait(50);
    const std::size_t before = dt::capture();
    dt::click("TEST_DIALOG");
    dt::expect_message_box("Function not implemented fully yet !");
    dt::expect_message_box("Success!");
    dt::move_to(451, 641);
    dt::wait(50);
    const std::size_t after = dt::capture();
    dt::click("EXIT");
    run_gallery();
    ASSERT_EQ(hl::message_boxes().size(), 3u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "About Orvel`s Duvizuv Ozader");
    ASSERT_EQ(hl::file_choosers().size(), 1u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Open File");
    EXPECT_EQ(object_value("CHOSEN_FILE"), "Chosen file: none yet");
    // Everything outside the window that holds the button is as it was.
    const diridodur::platform::Bitmap &a = hl::captures()[before], &b = hl::captures()[after];
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(x >= 540 && x <= 890 && y >= 170 && y <= 560)) changed += at(a, x, y) != at(b, x, y);
    EXPECT_EQ(changed, 0);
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
    const diridodur::platform::Bitmap& b = hl::captures()[shown];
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
        diridodur::platform::CursorImage want;
        ASSERT_TRUE(diridodur::platform::load_cursor_file(test_support::source_path("resources/Resources/Pointers/") + files[i], want));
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
    ASSERT_TRUE(diridodur::platform::set_current_directory(elsewhere));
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

// Where the icon painter puts an icon's parts: the caption band at the icon's corner,
// the picture centred over it.
struct IconParts {
    int picture_x, picture_y, caption_x, caption_y, band_x1, band_y1, band_x2, band_y2;
};
IconParts icon_parts(const std::string& name, const std::string& caption, const std::string& picture) {
    const int x = object_geometry(name, "X1"), y = object_geometry(name, "Y1");
    const int sx = picture_info(picture, "SIZEX"), sy = picture_info(picture, "SIZEY");
    const int band = text_width(" " + caption + " ");
    return {x + (band - sx) / 2 + sx / 2, y + sy / 2, x + band / 2, y + sy + 5 + text_height("A") / 2,
            x, y + sy + 5, x + band, y + sy + 5 + text_height("A")};
}

TEST_F(Gallery, AnIconTurnsOnFromItsPictureAndFromItsCaption) {
    dt::at_this_point("click the picture, then the caption", [] {
        const IconParts p = icon_parts("ICON_WINDOW", "Window", "btnmaximize");
        hl::move_pointer(p.picture_x, p.picture_y);
        hl::wait_ms(60);
        hl::click(1);
        hl::wait_ms(300);
        hl::move_pointer(p.caption_x, p.caption_y);
        hl::wait_ms(60);
        hl::click(1);
        hl::wait_ms(300);
        hl::move_pointer(p.caption_x + 3, p.caption_y + 1);
        hl::wait_ms(60);
        hl::click(1);
        hl::wait_ms(300);
    });
    dt::expect_value("ICON_WINDOW", "4");  // on, off, on
    dt::expect_value("ICON_STATE", "On: Window");
    dt::click("EXIT");
    run_gallery();
}

// A press, a stroke in two steps and a release, as a hand drags.
void drag(int from_x, int from_y, int to_x, int to_y) {
    dt::at_this_point("drag", [=] {
        hl::move_pointer(from_x, from_y);
        hl::wait_ms(60);
        hl::press_button(1);
        hl::wait_ms(60);
        hl::move_pointer((from_x + to_x) / 2, (from_y + to_y) / 2 + 1);
        hl::wait_ms(60);
        hl::move_pointer(to_x, to_y);
        hl::wait_ms(60);
        hl::release_button(1);
        hl::wait_ms(60);
    });
}

const Color DESK = make_color(240, 242, 246);
const Color FACE = make_color(192, 192, 192);

TEST_F(Gallery, TitleBarButtonsMinimiseMaximiseAndClose) {
    hl::answer_message_box(diridodur::platform::IDOK);
    std::vector<std::pair<std::string, std::size_t>> shots;
    auto shot = [&shots](const std::string& what) {
        dt::move_to(450, 690);
        dt::wait(60);
        shots.emplace_back(what, dt::capture());
    };
    dt::click("SECOND_MINIMISE");
    shot("minimised");
    dt::move_to(590, 276);  // where OK was: the desk now
    hl::click(1);
    dt::click("SECOND_MINIMISE");
    shot("restored");
    dt::click("SECOND_MAXIMISE");
    shot("maximised");
    dt::move_to(387, 263);  // the slider's > lies under the window
    hl::click(1);
    dt::expect_value("PROGRESS", "30");
    dt::click("SECOND_MAXIMISE");
    shot("maximised and restored");
    dt::click("FASTER");
    dt::expect_value("PROGRESS", "40");
    dt::click("SECOND_CLOSE");
    shot("closed");
    dt::move_to(590, 276);
    hl::click(1);
    dt::click("WINDOWS_BACK");
    shot("back");
    dt::click("BOX_OK");
    dt::expect_message_box("A message box with OK. Pick one.");
    dt::click("EXIT");
    run_gallery();
    EXPECT_EQ(hl::message_boxes().size(), 1u) << "only the click on OK after the window came back shows a box";
    // Points of the second window (540, 170)-(890, 560): its panel, its title bar; the
    // first window (460, 12)-(800, 250) below it; the desk, and the strip below the desk.
    struct Look {
        const char* shot;
        int x, y;
        Color want;
        bool equal;
    };
    const Look looks[] = {
        {"minimised", 715, 500, DESK, true},   {"minimised", 600, 230, PANEL, true},
        {"minimised", 600, 180, DESK, false},  {"minimised", 600, 180, PANEL, false},
        {"restored", 715, 500, PANEL, true},   {"maximised", 10, 400, PANEL, true},
        {"maximised", 450, 640, PANEL, true},  {"maximised", 450, 680, DESK, true},
        {"maximised and restored", 10, 400, DESK, true}, {"closed", 715, 500, DESK, true},
        {"closed", 600, 230, PANEL, true},     {"back", 715, 500, PANEL, true},
    };
    for (const Look& l : looks) {
        std::size_t index = 0;
        for (const auto& [what, i] : shots)
            if (what == l.shot) index = i;
        const Color got = at(hl::captures()[index], l.x, l.y);
        EXPECT_EQ(got == l.want, l.equal) << l.shot << " at " << l.x << "," << l.y << ": " << std::hex << got;
    }
}

TEST_F(Gallery, AWindowIsDraggedByItsTitleBarWithItsObjects) {
    hl::answer_message_box(diridodur::platform::IDOK);
    dt::move_to(450, 690);
    dt::wait(60);
    const std::size_t first = dt::capture();
    // The second window's title bar where it lies over the first window: the library
    // finds no object there, the gallery still takes the press.
    drag(600, 180, 200, 230);
    dt::move_to(450, 690);
    dt::wait(60);
    const std::size_t second_moved = dt::capture();
    dt::move_to(387, 263);  // the slider's > lies under the moved window now
    hl::click(1);
    dt::expect_value("PROGRESS", "30");
    dt::click("BOX_OK");
    dt::expect_message_box("A message box with OK. Pick one.");
    // The first window's title bar, clear of the other window.
    drag(500, 20, 550, 320);
    dt::move_to(451, 691);
    dt::wait(60);
    const std::size_t first_moved = dt::capture();
    dt::click("EXIT");
    run_gallery();
    EXPECT_EQ(object_geometry("BOX_OK", "X1"), 555 - 400);
    EXPECT_EQ(object_geometry("BOX_OK", "Y1"), 265 + 50);
    const diridodur::platform::Bitmap &a = hl::captures()[first], &b = hl::captures()[second_moved];
    EXPECT_EQ(at(b, 715, 500), DESK) << "the second window left its place";
    EXPECT_EQ(at(b, 300, 560), PANEL) << "and is 400 to the left, 50 down";
    EXPECT_EQ(at(b, 160, 321), FACE) << "its OK button went with it";
    EXPECT_EQ(at(a, 560, 271), FACE);
    // The first window's large button moved by (50, 300), pixel for pixel.
    const diridodur::platform::Bitmap& c = hl::captures()[first_moved];
    int differ = 0;
    for (int y = 50; y < 50 + object_geometry("BUTTON_LARGE", "Y"); ++y)
        for (int x = 480; x < 480 + object_geometry("BUTTON_LARGE", "X"); ++x)
            differ += at(a, x, y) != at(c, x + 50, y + 300);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(object_geometry("BUTTON_LARGE", "X1"), 530);
}

// The first window dragged over the right part of the text boxes and the label: they
// react where nothing covers them, and where the window covers them a click is the
// window's.
TEST_F(Gallery, ObjectsAWindowCoversInPartReactBesideIt) {
    drag(600, 20, 315, 22);  // the window's left edge moves from 460 to 175
    dt::move_to(450, 690);
    dt::wait(60);
    dt::at_this_point("where the window is", [] { ASSERT_EQ(object_geometry("FIRST", "X1"), 175); });
    for (const char* box : {"TEXT1", "TEXT2", "TEXT3"}) {
        const std::int32_t y = object_geometry(box, "Y1") + 8;
        dt::type_into(box, "ab");  // clicked in its middle, left of the window
        dt::move_to(450, 690);
        dt::wait(60);
        dt::expect_value(box, "ab");
        dt::move_to(250, y + 1);  // under the window
        hl::click(1);
        dt::type_keys("cd");
        dt::move_to(451, 691);
        dt::wait(60);
        dt::expect_value(box, "ab");
    }
    dt::move_to(30, 20);
    dt::wait(60);
    dt::at_this_point("the label", [] { EXPECT_EQ(hover_name(), "HELLO"); });
    dt::click("EXIT");
    run_gallery();
}

// WCAG's contrast of two colours: relative luminances, lighter + 0.05 over darker + 0.05.
double luminance(Color c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(red_of(c)) + 0.7152 * channel(green_of(c)) + 0.0722 * channel(blue_of(c));
}
double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text read back from a frame. In each row of the rectangle the commonest colour is
// taken for the background there; the text colour is the commonest of the rest. A row
// dense with text may hold more text than background: the rows' backgrounds are then
// read again among the pixels that are not the text colour.
struct Reading {
    Color text = 0;
    double worst = 0;  // the lowest contrast of the text against a row's background
};
Reading read_text(const diridodur::platform::Bitmap& b, int x1, int y1, int x2, int y2) {
    auto commonest = [](const std::map<Color, int>& m) {
        return std::max_element(m.begin(), m.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
    };
    std::vector<std::map<Color, int>> rows;
    std::map<Color, int> others;
    for (int y = y1; y <= y2; ++y) {
        std::map<Color, int>& row = rows.emplace_back();
        for (int x = x1; x <= x2; ++x) ++row[b.pixels[static_cast<std::size_t>(y) * b.width + x]];
        const Color back = commonest(row);
        for (const auto& [c, n] : row)
            if (c != back) others[c] += n;
    }
    Reading r;
    if (others.empty()) return r;
    r.text = commonest(others);
    r.worst = 1e9;
    for (std::map<Color, int>& row : rows) {
        if (!row.count(r.text)) continue;
        row.erase(r.text);
        if (!row.empty()) r.worst = std::min(r.worst, contrast(r.text, commonest(row)));
    }
    return r;
}

// Every text the library draws on the desk and on the windows' panels and title bars,
// in each look, reads at 3 : 1 or better. Text in the black boxes is not the desk's.
TEST_F(Gallery, EveryTextOnTheDeskAndTheWindowsReadsAtThreeToOne) {
    struct Text {
        const char* what;
        std::size_t shot;
        int x1, y1, x2, y2;
        Color want;
    };
    std::vector<Text> texts;
    const Color INK = make_color(12, 16, 32), BLACK = make_color(0, 0, 0);
    // Where each text lies, worked out while the program runs (fonts and pictures are
    // the program's); `shot` is the capture the text is read from.
    auto add = [&texts](const char* what, std::size_t shot, Color want, std::function<std::array<int, 4>()> where) {
        dt::at_this_point(std::string("where is the ") + what, [&texts, what, shot, want, where] {
            const std::array<int, 4> r = where();
            texts.push_back({what, shot, r[0], r[1], r[2], r[3], want});
        });
    };
    auto object = [](const char* name) {
        return [name] {
            return std::array<int, 4>{object_geometry(name, "X1"), object_geometry(name, "Y1"),
                                      object_geometry(name, "X2"), object_geometry(name, "Y2")};
        };
    };
    auto caption = [] {
        const IconParts p = icon_parts("ICON_TICK", "Tick", "chkl3");
        return std::array<int, 4>{p.band_x1, p.band_y1, p.band_x2, p.band_y2};
    };
    // A window's title, from one pixel into the title tiles, as wide as the title.
    auto title = [](const char* window, const char* text) {
        return [window, text] {
            const int th = text_height("A");
            const int x = object_geometry(window, "X1") + picture_info("upleft", "SIZEX") + 1;
            const int top = object_geometry(window, "Y1") + (picture_info("upmiddle", "SIZEY") - th) / 2;
            return std::array<int, 4>{x, top, x + text_width(text), top + th - 1};
        };
    };
    dt::move_to(450, 690);
    dt::wait(60);
    const std::size_t normal = dt::capture();
    add("label", normal, INK, object("HELLO"));
    add("comment", normal, INK, object("NOTE"));
    add("pointer pad", normal, INK, object("POINTER_ARROW"));
    add("icon caption", normal, BLACK, caption);
    add("title, inactive", normal, INK, title("FIRST", "First window"));
    dt::move_onto("HELLO");
    dt::wait(100);
    add("label under the pointer", dt::capture(), BLUE, object("HELLO"));
    hl::press_button(1);
    add("label clicked", dt::capture(), RED, object("HELLO"));
    hl::release_button(1);
    // A comment entered straight from a button, whose painter leaves white behind.
    dt::move_onto("SLOWER");
    dt::wait(100);
    dt::move_onto("PROGRESS_HELP", 40, 8);
    dt::wait(100);
    add("comment entered from a button", dt::capture(), INK, object("PROGRESS_HELP"));
    dt::move_onto("ICON_TICK", 20, 30);
    dt::wait(100);
    add("icon caption under the pointer", dt::capture(), BLACK, caption);
    dt::click("FIRST");  // the active look
    dt::move_to(451, 691);
    dt::wait(60);
    add("title, active", dt::capture(), INK, title("FIRST", "First window"));
    dt::move_onto("SECOND", 300, 300);
    hl::click(1);
    dt::move_to(452, 692);
    dt::wait(60);
    const std::size_t second_active = dt::capture();
    add("title, active, second window", second_active, INK, title("SECOND", "Dialogs"));
    add("title, inactive again", second_active, INK, title("FIRST", "First window"));
    dt::click("EXIT");
    run_gallery();
    ASSERT_EQ(texts.size(), 12u);
    for (const Text& t : texts) {
        const Reading r = read_text(hl::captures()[t.shot], t.x1, t.y1, t.x2, t.y2);
        std::printf("  %-32s text %d,%d,%d  lowest contrast %.2f : 1\n", t.what, red_of(r.text), green_of(r.text),
                    blue_of(r.text), r.worst);
        EXPECT_EQ(r.text, t.want) << t.what;
        EXPECT_GE(r.worst, 3.0) << t.what;
    }
}

}  // namespace
