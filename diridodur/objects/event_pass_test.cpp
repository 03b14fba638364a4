// Scenarios of the event pass, driven as a person would: the pointer moves, buttons
// are clicked, keys are typed, and the object table and the surface are checked.

#include "diridodur/objects/event_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "diridodur/diridodur.h"
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/platform/codecs/cursor_file.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

constexpr Color RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000;
constexpr Color PINK = 0xF039FF, LEMON = 0x27FFFC, MARKER = 0x32FFFF;

class EventPass : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("events", 200, 300, 0));
        ASSERT_TRUE(platform::set_current_directory(test_support::source_path("resources")));
        reset_objects(0);
        clear_screen();
    }
    // Lets the desktop deliver what the script has so far, without waiting.
    static void settle() {
        platform::Msg msg;
        while (platform::peek_message(msg, 0, true)) platform::dispatch_message(msg);
    }
    static void move(int x, int y) {
        hl::move_pointer(x, y);
        settle();
    }
    // Moves onto (x, y) and runs the pass that enters the object there.
    static void enter(int x, int y) {
        move(x, y);
        run_event_pass();
    }
    // Starts from empty button slots, so the pass sees this press and nothing older.
    static void fresh_press() {
        settle();
        reset_mouse_events();
        hl::press_button(1);
    }
    // A click seen by one pass: the press during the pass, the release after it.
    static void click_here() {
        fresh_press();
        run_event_pass();
        hl::release_button(1);
        settle();
    }
    static Color status_square() { return pixel_at(200 - 6, 300 - 6); }
    static platform::CursorImage pointer_file_image(const char* name) {
        platform::CursorImage image;
        platform::load_cursor_file(test_support::source_path("resources/Resources/Pointers/") + name, image);
        return image;
    }
    static void expect_pointer(const char* name) {
        ASSERT_FALSE(hl::cursor_changes().empty());
        const hl::CursorRecord& shown = hl::cursor_changes().back();
        const platform::CursorImage expected = pointer_file_image(name);
        EXPECT_TRUE(shown.visible) << name;
        EXPECT_EQ(shown.hot_x, expected.hot_x) << name;
        EXPECT_EQ(shown.hot_y, expected.hot_y) << name;
    }
};

TEST_F(EventPass, CaptionButtonPressesForAHundredMillisecondsAndEndsClicked) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    enter(20, 30);
    EXPECT_EQ(object_value("ok"), "1");  // the hover look is painted, not stored
    EXPECT_EQ(hover_name(), "ok");
    EXPECT_EQ(status_square(), RED);
    const std::uint64_t before = hl::now_ms();
    click_here();
    EXPECT_EQ(object_value("ok"), "4");
    EXPECT_EQ(hl::now_ms() - before, 100u);
    EXPECT_EQ(focus_name(), "ok");
    click_here();  // clicked again while "4": "3", then "4"
    EXPECT_EQ(object_value("ok"), "4");
    set_object_property("ok", "VALUE", "3", 0);
    click_here();  // from "3": "1", then "3"
    EXPECT_EQ(object_value("ok"), "3");
}

TEST_F(EventPass, HoverLookOfACaptionButtonIsItsStateTwoPainting) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    draw_all_objects();
    enter(20, 30);
    const std::vector<Color> hovered = hl::window_pixels().pixels;
    clear_screen();
    draw_all_objects();
    paint_drawn_button("2", "OK", 10, 20, object_geometry("ok", "X2"), object_geometry("ok", "Y2"));
    draw_status_square(RED);
    EXPECT_EQ(hl::window_pixels().pixels, hovered);
}

TEST_F(EventPass, CheckBoxClickedTwiceIsUntickedAgain) {
    register_picture("chks1", 0, 0, 11, 11);
    create_object("tick", "checkbox", "1", "", "", "", 50, 50, 0, 0);
    enter(55, 55);
    click_here();
    EXPECT_EQ(object_value("tick"), "3");
    click_here();
    EXPECT_EQ(object_value("tick"), "1");
}

TEST_F(EventPass, PointerFilesFollowTheKindUnderThePointer) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    create_object("box", "textbox", "", "", "", "", 10, 100, 150, 0);
    create_object("win", "window", "Title", "", "", "", 10, 200, 150, 280);
    enter(20, 30);
    expect_pointer("Select.cur");
    enter(21, 105);
    expect_pointer("Type.cur");
    enter(22, 250);
    expect_pointer("Arrow.cur");
    enter(23, 106);
    expect_pointer("Type.cur");
    enter(180, 10);  // onto nothing: the arrow file again
    expect_pointer("Arrow.cur");
    EXPECT_EQ(status_square(), GREEN);
}

TEST_F(EventPass, MovingAlongOneAxisKeepsTheHoverObject) {
    create_object("a", "buttonc", "A", "", "", "", 10, 20, 0, 0);
    create_object("b", "buttonc", "B", "", "", "", 100, 20, 0, 0);
    enter(20, 30);
    EXPECT_EQ(hover_name(), "a");
    enter(110, 30);  // only x changed
    EXPECT_EQ(hover_name(), "a");
    enter(111, 31);
    EXPECT_EQ(hover_name(), "b");
}

TEST_F(EventPass, AClickGoesToWhatIsUnderThePointerAfterAMoveAlongOneAxis) {
    create_object("a", "buttonc", "A", "", "", "", 10, 20, 0, 0);
    create_object("b", "buttonc", "B", "", "", "", 100, 20, 0, 0);
    enter(20, 30);
    move(110, 30);  // only x changed: "a" stays the hover object
    click_here();
    EXPECT_EQ(object_value("a"), "1");
    EXPECT_EQ(object_value("b"), "4");
    EXPECT_EQ(hover_name(), "b");
    EXPECT_EQ(focus_name(), "b");
    // Straight on into empty space: the click goes to nothing.
    enter(21, 31);
    move(180, 31);
    click_here();
    EXPECT_EQ(object_value("a"), "1");
    EXPECT_EQ(hover_name(), "");
    EXPECT_EQ(status_square(), GREEN);
    // Moving along one axis within the object keeps the click on it.
    enter(22, 32);
    move(23, 32);
    click_here();
    EXPECT_EQ(object_value("a"), "4");
}

// Quick hands: the whole stroke reaches the program at once, while it was busy, and its
// loop runs passes and handles one message between them, as the example programs do. A
// click acts where it was made, whether or not a pass saw the pointer rest there.
TEST_F(EventPass, AQuickClickActsOnTheObjectWhereItWasMade) {
    create_object("a", "buttonc", "A", "", "", "", 10, 20, 0, 0);
    create_object("b", "buttonc", "B", "", "", "", 100, 20, 0, 0);
    struct Point {
        int x, y;
    };
    struct Case {
        const char* what;
        Point pressed, then;  // where the click was made, where the pointer went on to
        const char *a, *b;    // their VALUEs afterwards
    } const cases[] = {
        {"clicked on a, then on to b before a pass", {20, 30}, {111, 31}, "4", "1"},
        {"clicked on a, then on to empty space", {21, 31}, {160, 260}, "4", "1"},
        {"clicked on b, resting there", {112, 32}, {112, 32}, "1", "4"},
        {"clicked on empty space, then on to a", {150, 250}, {22, 32}, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_object_property("a", "VALUE", "1", 0);
        set_object_property("b", "VALUE", "1", 0);
        enter(170, 270);  // a pass sees the pointer rest on empty space
        hl::start_burst();
        hl::move_pointer(c.pressed.x, c.pressed.y);
        hl::click(1);
        hl::move_pointer(c.then.x, c.then.y);
        hl::end_burst();
        // Later input for the passes that wait for some: a key no object reads.
        for (int i = 0; i < 4; ++i) hl::tap_key(platform::VK_SHIFT);
        while (hl::pending_actions() > 2 || platform::queued_message_count() > 0) {
            run_event_pass();
            if (wait_for_message(0)) pump_messages(1);
        }
        EXPECT_EQ(object_value("a"), c.a);
        EXPECT_EQ(object_value("b"), c.b);
    }
}

// A press and its release both handled before a pass asks for the button (a program
// that handles its messages between passes, a tap shorter than one pass) still click.
TEST_F(EventPass, APressIsAClickEvenWhenItsReleaseWasHandledFirst) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    enter(20, 30);
    hl::click(1);
    settle();  // down and up, each after its set-cursor message
    run_event_pass();
    EXPECT_EQ(object_value("ok"), "4");
}

// The objects are laid out in the window's own pixels: moved on the screen, the window
// still reacts where each object is drawn.
TEST_F(EventPass, AMovedWindowReactsWhereItsObjectsAreDrawn) {
    create_object("a", "buttonc", "A", "", "", "", 10, 20, 0, 0);
    create_object("b", "buttonc", "B", "", "", "", 100, 120, 0, 0);
    move_main_window(90, 100);
    enter(90 + 20, 100 + 30);
    EXPECT_EQ(hover_name(), "a");
    EXPECT_EQ(pointer_x(), 20);
    EXPECT_EQ(pointer_y(), 30);
    click_here();
    EXPECT_EQ(object_value("a"), "4");
    EXPECT_EQ(object_value("b"), "1");
    // Moving the pointer moves it to a place in the window.
    set_pointer_position(110, 130);
    settle();
    run_event_pass();
    EXPECT_EQ(hover_name(), "b");
}

TEST_F(EventPass, AButtonInsideAWindowWinsAndTheWindowElsewhere) {
    create_object("win", "window", "Title", "", "", "", 0, 0, 190, 190);
    create_object("ok", "buttonc", "OK", "win", "", "", 20, 40, 0, 0);
    enter(30, 50);
    EXPECT_EQ(hover_name(), "ok");
    EXPECT_EQ(status_square(), RED);
    enter(150, 150);
    EXPECT_EQ(hover_name(), "win");
    EXPECT_EQ(status_square(), RED);
}

// The active window is painted over what it covers: there it and its objects are under
// the pointer, beside it what it covers is, even an object it covers only in part.
TEST_F(EventPass, TheActiveWindowCoversWhatLiesUnderIt) {
    create_object("desk", "buttonc", "A long caption", "", "", "", 10, 20, 0, 0);
    create_object("win", "window", "Title", "", "", "", 60, 0, 190, 190);
    create_object("ok", "buttonc", "OK", "win", "", "", 120, 100, 0, 0);
    create_object("other", "window", "Other", "", "", "", 0, 200, 190, 290);
    ASSERT_GT(object_geometry("desk", "X2"), 80);
    struct Case {
        int x, y;
        const char* hover;
    } const before[] = {{70, 30, "desk"}, {150, 150, "win"}}, after[] = {{70, 30, "win"}, {21, 33, "desk"},
                                                                          {125, 105, "ok"}, {150, 150, "win"},
                                                                          {100, 250, "other"}};
    for (const Case& c : before) {
        enter(c.x, c.y);
        EXPECT_EQ(hover_name(), c.hover) << "no window active, at " << c.x << "," << c.y;
    }
    click_here();  // on the window's empty part: it becomes the active one
    ASSERT_EQ(active_window_name(), "win");
    for (const Case& c : after) {
        enter(c.x, c.y);
        EXPECT_EQ(hover_name(), c.hover) << "the window active, at " << c.x << "," << c.y;
    }
    enter(71, 31);
    click_here();
    EXPECT_EQ(object_value("desk"), "1") << "a click on the window where it covers the button";
}

TEST_F(EventPass, OverlappingWindowsLeaveNothingUnderThePointer) {
    create_object("w1", "window", "One", "", "", "", 0, 0, 120, 120);
    create_object("w2", "window", "Two", "", "", "", 60, 60, 180, 180);
    enter(90, 90);
    EXPECT_EQ(hover_name(), "");
    EXPECT_EQ(status_square(), GREEN);
}

// A window's frame is painted with its objects or not at all: painted alone, its panel
// would cover the objects, so the pointer leaving a window repaints nothing.
TEST_F(EventPass, LeavingAWindowForAnotherKeepsTheFirstWindowsObjects) {
    load_skin("Slate");  // frames with a panel
    create_object("w1", "window", "One", "", "", "", 5, 5, 95, 95);
    create_object("ok", "buttonc", "OK", "w1", "", "", 10, 40, 0, 0);
    create_object("w2", "window", "Two", "", "", "", 100, 5, 190, 95);
    draw_all_objects();
    const Color face = 0xC0C0C0;
    ASSERT_EQ(pixel_at(15, 55), face);
    enter(50, 80);  // the first window's empty part
    EXPECT_EQ(hover_name(), "w1");
    enter(150, 81);  // the second window
    EXPECT_EQ(hover_name(), "w2");
    EXPECT_EQ(pixel_at(15, 55), face);
}

// Activating by name and moving the focus repaint what the pointer or the focus left,
// but a window's frame painted again would cover the objects on it.
TEST_F(EventPass, ActivatingOrFocusingAwayFromAWindowKeepsItsObjects) {
    load_skin("Slate");  // frames with a panel
    create_object("w1", "window", "One", "", "", "", 5, 5, 95, 95);
    create_object("ok", "buttonc", "OK", "w1", "", "", 10, 40, 0, 0);
    create_object("w2", "window", "Two", "", "", "", 100, 5, 190, 95);
    create_object("go", "buttonc", "Go", "w2", "", "", 110, 40, 0, 0);
    const Color face = 0xC0C0C0;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"focus_next_object", [] { EXPECT_EQ(focus_next_object(), 2); }},
        {"activate_object", [] { activate_object("go"); }},
    };
    for (const auto& [what, leave] : ways) {
        SCOPED_TRACE(what);
        draw_all_objects();
        enter(150, 250);
        enter(50, 80);  // the first window's empty part
        click_here();   // it becomes active and takes the focus
        ASSERT_EQ(hover_name(), "w1");
        ASSERT_EQ(focus_name(), "w1");
        ASSERT_EQ(pixel_at(15, 55), face);
        leave();
        EXPECT_EQ(pixel_at(15, 55), face);
    }
}

// Without pointer files (a program started outside its resource folder) the pointer
// over the window stays the system arrow; each missing file is named once on stderr.
TEST_F(EventPass, MissingPointerFilesLeaveTheArrowAndAreNamedOnce) {
    const std::filesystem::path empty = test_support::scratch_dir("no_pointers");
    ASSERT_TRUE(platform::set_current_directory(empty.string()));
    reset_objects(0);
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    testing::internal::CaptureStderr();
    enter(20, 30);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(hover_name(), "ok");
    ASSERT_FALSE(hl::cursor_changes().empty());
    EXPECT_TRUE(hl::cursor_changes().back().visible);
    EXPECT_TRUE(hl::cursor_changes().back().arrow);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find((empty / "Resources/Pointers/Select.cur").string()), std::string::npos) << said;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        enter(150, 250);  // off the button: the arrow file, missing too
        enter(20, 30);
    }
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Arrow.cur"), std::string::npos) << said;
    EXPECT_TRUE(hl::cursor_changes().back().visible);
    EXPECT_TRUE(hl::cursor_changes().back().arrow);
}

TEST_F(EventPass, APressOnEmptySpaceIsConsumed) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    hl::move_pointer(150, 250);
    hl::press_button(1);
    settle();
    run_event_pass();  // over nothing: the press is dropped
    hl::release_button(1);
    enter(20, 30);
    EXPECT_EQ(object_value("ok"), "1");
}

TEST_F(EventPass, ClickingTheSecondOfTwoWindowsActivatesIt) {
    create_object("w1", "window", "One", "w1", "", "", 5, 5, 95, 95);
    create_object("w2", "window", "Two", "w2", "", "", 100, 5, 190, 95);
    enter(50, 50);
    click_here();
    EXPECT_EQ(object_geometry("w1", "X1"), 5);
    EXPECT_EQ(active_window_name(), "w1");
    EXPECT_EQ(status_square(), PINK);
    enter(150, 51);
    click_here();
    EXPECT_EQ(active_window_name(), "w2");
    EXPECT_EQ(previous_active_window_name(), "w1");
    EXPECT_EQ(status_square(), LEMON);
    EXPECT_EQ(object_at(2)->extra2, 1);
    EXPECT_EQ(object_at(1)->extra2, 0);
    click_here();  // the active window again: nothing changes
    EXPECT_EQ(active_window_name(), "w2");
    EXPECT_EQ(focus_name(), "w2");
}

TEST_F(EventPass, ActivateObjectByName) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    const std::int32_t y = text_y();
    activate_object("");
    EXPECT_EQ(text_y(), y);
    activate_object("nothing");
    EXPECT_EQ(text_y(), y + 17);  // "REACHES END+1 PROBLEM!!" written
    activate_object("OK");
    EXPECT_EQ(hover_name(), "ok");
    // The pass asks each mouse button for a press first; these keys answer.
    hl::tap_key(platform::VK_SHIFT);
    hl::tap_key(platform::VK_SHIFT);
    run_event_pass();
    EXPECT_EQ(object_value("ok"), "4");
    EXPECT_EQ(keyboard_activated_slot(), 0);
}

TEST_F(EventPass, TypingIntoATextBox) {
    create_object("box", "textbox", "old", "", "", "", 10, 100, 150, 0);
    enter(20, 105);
    fresh_press();
    hl::release_button(1);
    for (int vk : {'A', 'B', 'C'}) hl::tap_key(vk);
    hl::tap_key(platform::VK_RETURN);
    run_event_pass();
    EXPECT_EQ(object_value("box"), "oldabc");
    EXPECT_EQ(focus_name(), "box");
    fresh_press();
    hl::release_button(1);
    hl::tap_key('X');
    hl::tap_key(platform::VK_ESCAPE);
    run_event_pass();
    EXPECT_EQ(object_value("box"), "oldabc");
}

TEST_F(EventPass, AutoAdvanceMovesThePointerToTheNextTextBox) {
    create_object("c1", "comment", "a", "", "", "", 1, 1, 0, 0);
    create_object("c2", "comment", "b", "", "", "", 1, 40, 0, 0);
    create_object("first", "textbox", "", "", "", "", 30, 60, 150, 0);
    create_object("c3", "comment", "c", "", "", "", 1, 90, 0, 0);
    create_object("data", "data", "", "", "", "", 0, 0, 0, 0);
    create_object("label", "label", "l", "", "", "", 1, 130, 0, 0);
    create_object("second", "textbox", "", "", "", "", 30, 160, 150, 0);
    set_textbox_auto_advance(1);
    enter(40, 65);
    fresh_press();
    hl::release_button(1);
    hl::tap_key('Q');
    hl::tap_key(platform::VK_RETURN);
    run_event_pass();
    EXPECT_EQ(object_value("first"), "q");
    EXPECT_EQ(pointer_x(), 31);
    EXPECT_EQ(pointer_y(), 161);
    EXPECT_EQ(hover_name(), "second");
    EXPECT_EQ(focus_name(), "second");
    EXPECT_EQ(pixel_at(31, 160), MARKER);  // the dotted focus marker on its top edge
}

TEST_F(EventPass, KeyboardNavigationTabAndEnter) {
    create_object("a", "buttonc", "A", "", "", "", 10, 20, 0, 0);
    create_object("note", "comment", "n", "", "", "", 10, 60, 0, 0);
    create_object("b", "buttonc", "B", "", "", "", 10, 100, 0, 0);
    set_keyboard_navigation(1);
    hl::tap_key(platform::VK_TAB);
    run_event_pass();  // Tab: focus on a
    run_event_pass();  // the release of Tab
    hl::tap_key(platform::VK_TAB);
    run_event_pass();  // Tab: the comment is skipped, focus on b
    EXPECT_EQ(focus_name(), "b");
    hl::tap_key(platform::VK_RETURN);
    hl::tap_key(platform::VK_SHIFT);
    run_event_pass();  // the release of the last Tab
    run_event_pass();  // Enter activates b, the shift press answers the mouse query
    EXPECT_EQ(object_value("b"), "4");
    EXPECT_EQ(object_value("a"), "1");
}

TEST_F(EventPass, StatusSquareIsFourPixelsNearTheBottomRightCorner) {
    draw_status_square(BLUE);
    for (auto [x, y] : {std::pair{194, 294}, {195, 294}, {194, 295}, {195, 295}}) EXPECT_EQ(pixel_at(x, y), BLUE);
    EXPECT_EQ(pixel_at(196, 294), 0u);
    EXPECT_EQ(pixel_at(194, 296), 0u);
}

TEST_F(EventPass, PressedMouseButtonReportsTheFirstPressedButton) {
    hl::move_pointer(150, 250);
    hl::press_button(3);
    settle();
    EXPECT_EQ(pressed_mouse_button(), 3);
    hl::press_button(2);
    settle();
    EXPECT_EQ(pressed_mouse_button(), 2);
}

// After a program's full repaint and forget_hover, a click with the pointer resting
// where it was is the click of the object under it: the pointer need not move first.
TEST_F(EventPass, AClickAfterForgetHoverReachesTheObjectUnderTheRestingPointer) {
    register_picture("btns1", 0, 0, 11, 11);
    create_object("go", "button", "1", "", "", "", 10, 20, 0, 0);
    enter(15, 25);
    for (const char* want : {"3", "1", "3"}) {
        click_here();
        EXPECT_EQ(object_value("go"), want);
        draw_all_objects();
        forget_hover();
    }
}

// The label's hover and click looks have colours of their own; the program's text
// colour, whatever it is, is the one the label is painted in again afterwards.
TEST_F(EventPass, ALabelsLooksGiveBackTheProgramsTextColour) {
    const Color ink = make_color(30, 40, 90);
    create_object("hi", "label", "Hello", "", "", "", 10, 20, 0, 0);
    auto count = [](Color c) {
        const std::vector<Color>& p = hl::window_pixels().pixels;
        return std::count(p.begin(), p.end(), c);
    };
    set_text_color(ink);
    enter(15, 25);
    EXPECT_GT(count(BLUE), 10);
    EXPECT_EQ(get_text_color(), ink);
    click_here();
    EXPECT_GT(count(RED), 10);
    EXPECT_EQ(get_text_color(), ink);
    enter(150, 150);  // left: painted again in the program's colour
    EXPECT_EQ(count(RED), 0);
    EXPECT_GT(count(ink), 10);
}

// An icon's picture is centred over its caption band: it reacts over both.
TEST_F(EventPass, AnIconReactsOverItsPictureAndItsCaption) {
    register_picture("pic", 0, 0, 11, 11);  // 10 x 10
    create_object("ic", "icon", "A long caption,pic", "", "", "", 20, 40, 0, 0);
    const std::int32_t band = text_width(" A long caption ");
    ASSERT_GT(band, 40);
    const std::int32_t picture_middle_x = 20 + (band - 10) / 2 + 5;
    const std::int32_t caption_middle_y = 40 + 10 + 5 + text_height("A") / 2;
    struct Case {
        const char* where;
        std::int32_t x, y;
        const char* value;
    };
    const Case cases[] = {{"the picture's middle", picture_middle_x, 45, "4"},
                          {"the caption's middle", 20 + band / 2, caption_middle_y, "1"},
                          {"the caption's right end", 20 + band - 1, caption_middle_y + 1, "4"}};
    for (const Case& c : cases) {
        enter(150, 150 + c.y);
        enter(c.x, c.y);
        EXPECT_EQ(hover_name(), "ic") << c.where;
        click_here();
        EXPECT_EQ(object_value("ic"), c.value) << c.where;
    }
    enter(20 + band + 2, caption_middle_y + 2);  // past the band: nothing
    EXPECT_EQ(hover_name(), "");
}

// A program moves an object by its coordinates; it reacts at its new place only.
TEST_F(EventPass, AnObjectMovedSidewaysReactsWhereItNowIs) {
    create_object("ok", "buttonc", "OK", "", "", "", 10, 20, 0, 0);
    const std::int32_t w = object_geometry("ok", "X");
    set_object_property("ok", "X1", "", 110);
    set_object_property("ok", "X2", "", 110 + w);
    set_object_property("ok", "Y1", "", 120);
    set_object_property("ok", "Y2", "", 143);
    enter(115 + w / 2, 130);
    EXPECT_EQ(hover_name(), "ok");
    click_here();
    EXPECT_EQ(object_value("ok"), "4");
    enter(15, 125);  // its old columns, at its new height
    EXPECT_EQ(hover_name(), "");
    // Moved back over its first columns, it reacts there again.
    set_object_property("ok", "X1", "", 10);
    set_object_property("ok", "X2", "", 10 + w);
    enter(16, 126);
    EXPECT_EQ(hover_name(), "ok");
}

}  // namespace
}  // namespace diridodur
