/*
 * Checks object painting and focus movement by drawing into a 240 by 200 headless window and
 * reading its pixels back. The fixture clears the screen and resets the object table before a test
 * body runs, so a slot number there is the position of an object among that test's own create
 * calls. Results are judged by single pixels, by counting a colour in a band of rows, or by
 * painting a second time and comparing with a saved copy. The focus slot, the active window name
 * and the text position live outside the objects, and tests set or read them directly.
 */
#include "diridodur/objects/redraw.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/text_widgets.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"
#include "tests/test_skin.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

constexpr Color WHITE = 0xFFFFFF;
const Color MARKER = make_color(255, 255, 50);

class Redraw : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("redraw", 240, 200, 0));
        clear_screen();
        reset_objects(1);
    }
    // Takes the owning window last so that it can be left out, while create_object wants it right
    // after the value; the two texts that follow it there stay empty.
    static void create(const std::string& name, const std::string& type, const std::string& value, std::int32_t x1,
                       std::int32_t y1, std::int32_t x2, std::int32_t y2, const std::string& window = "") {
        create_object(name, type, value, window, "", "", x1, y1, x2, y2);
    }
    // Returns a reference, so a test that compares two paintings copies the vector before it
    // clears the screen.
    static const std::vector<Color>& pixels() { return hl::window_pixels().pixels; }
    // Both rows are included and the full width of 240 is scanned, so objects under test must lie
    // in separate bands of rows.
    static int count_in_rows(Color c, int top, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < 240; ++x) n += pixel_at(x, y) == c;
        return n;
    }
    static bool blank() {
        for (Color p : pixels())
            if (p != 0) return false;
        return true;
    }
};

TEST_F(Redraw, InvisibleKindsAndSlotsOutsideTheTableDrawNothing) {
    create("d", "DATA", "Data", 10, 10, 100, 50);
    create("l", "LAYER", "1", 10, 10, 100, 50);
    create("g", "GADGET", "Gadget", 10, 10, 100, 50);
    create("c", "COMMENT", "Text", 10, 10, 0, 0);
    // Slots 1 to 3 hold the kinds that paint nothing, 5 is one past the last of four objects, and
    // the extremes would expose an index computed before the range check. Slot 4 is drawn
    // afterwards to show that the blank screen was not due to painting being off.
    for (std::int32_t slot : {1, 2, 3, 0, -1, 5, 251, INT_MAX, INT_MIN}) {
        draw_object(slot);
        EXPECT_TRUE(blank()) << slot;
    }
    draw_object(4);
    EXPECT_FALSE(blank());
}

TEST_F(Redraw, ByNameTakesTheFirstMatchWhileLookupsTakeTheLast) {
    create("Twin", "COMMENT", "First", 10, 10, 0, 0);
    create("TWIN", "COMMENT", "Second", 10, 100, 0, 0);
    draw_object_named("twin");
    EXPECT_GT(count_in_rows(WHITE, 10, 30), 0);
    EXPECT_EQ(count_in_rows(WHITE, 100, 120), 0);
    // Both names match "twin" without regard to case: painting used slot 1 at y = 10, while the
    // value comes from slot 2. The text position still at 0 shows that no problem line was
    // written.
    EXPECT_EQ(object_value("twin"), "Second");
    EXPECT_EQ(text_y(), 0);
}

TEST_F(Redraw, AnUnknownNameWritesTheEndProblemLine) {
    create("known", "DATA", "", 0, 0, 0, 0);
    move_text_to(0, 40);
    draw_object_named("unknown");
    // The line moves the text position down by its own height plus 1. Writing the same words with
    // write_centered from the same start must then give identical pixels.
    EXPECT_EQ(text_y(), 40 + text_height("REACHES END+1 PROBLEM!!") + 1);
    const std::vector<Color> written = pixels();
    clear_screen();
    move_text_to(0, 40);
    write_centered("REACHES END+1 PROBLEM!!");
    EXPECT_EQ(pixels(), written);
}

TEST_F(Redraw, WindowObjectsAreThoseItOwnsInAnyCase) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 11);
    create("Main", "WINDOW", "Main", 100, 100, 200, 180);  // owns nothing, not even itself
    create("a", "COMMENT", "aaa", 10, 10, 0, 0, "main");
    create("b", "COMMENT", "bbb", 10, 40, 0, 0, "other");
    create("c", "COMMENT", "ccc", 10, 70, 0, 0, "MAIN");
    draw_window_objects("Main");
    EXPECT_GT(count_in_rows(WHITE, 10, 26), 0);
    EXPECT_EQ(count_in_rows(WHITE, 40, 56), 0);
    EXPECT_GT(count_in_rows(WHITE, 70, 86), 0);
    EXPECT_EQ(count_in_rows(make_color(208, 219, 241), 100, 180), 0);  // no panel
    // Ownership is compared by name, so a window painted through its own name has to name itself
    // as owner; only then does the panel colour appear.
    set_object_property("Main", "OWNINGWINDOW", "Main", 0);
    draw_window_objects("MAIN");
    EXPECT_GT(count_in_rows(make_color(208, 219, 241), 100, 180), 0);
}

TEST_F(Redraw, AllObjectsInSlotOrderLaterOverEarlier) {
    create("a", "TEXTBOX", "under", 20, 20, 150, 0);
    create("b", "TEXTBOX", "over", 20, 20, 150, 0);
    draw_all_objects();
    const std::vector<Color> both = pixels();
    clear_screen();
    // Both boxes share one rectangle and the later one fills it, so painting "over" alone must
    // equal painting both. The comparison with "under" proves that the two texts really differ on
    // screen.
    paint_text_box("over", 20, 20, 150, 0);
    EXPECT_EQ(pixels(), both);
    clear_screen();
    paint_text_box("under", 20, 20, 150, 0);
    EXPECT_NE(pixels(), both);
}

TEST_F(Redraw, AWindowIsActiveWhenItsNameIsTheActiveWindowName) {
    test_skin::SkinBuilder skin;
    test_skin::add_window_pieces(skin, 11);
    create("w1", "WINDOW", "Title", 10, 10, 210, 160);
    draw_object(1);
    EXPECT_EQ(pixel_at(16, 16), test_skin::rgb(90, 90, 110));  // up2left
    // The object is named "w1", so the upper case spelling also checks that the active name
    // matches in any case. The same corner pixel is read three times because the active and
    // inactive frames use different corner pieces.
    set_active_window_name("W1");
    draw_object(1);
    EXPECT_EQ(pixel_at(16, 16), test_skin::rgb(200, 40, 40));  // upleft
    set_active_window_name("w2");
    draw_object(1);
    EXPECT_EQ(pixel_at(16, 16), test_skin::rgb(90, 90, 110));
}

TEST_F(Redraw, EmptiedSlotsKeepTheirKindAndPaintAtTheOrigin) {
    create("box", "TEXTBOX", "text", 50, 50, 150, 0);
    // Deleting keeps the slot and its kind but not its coordinates, so slot 1 is still painted as
    // a box, now at (0, 0) and no longer near y = 50.
    delete_object("box", "NAME");
    draw_object(1);
    EXPECT_EQ(pixel_at(0, 0), make_color(44, 0, 255));  // the frame of a box at (0, 0)
    EXPECT_EQ(count_in_rows(make_color(44, 0, 255), 40, 100), 0);
}

TEST_F(Redraw, FocusMovesToTheNextObjectThatCanTakeItAndWraps) {
    const char* types[] = {"LABEL", "BUTTONC", "COMMENT", "WINDOW", "textbox", "LAYER",
                           "PROGRESSBAR", "DATA", "CHECKBOX", "GADGET", "label"};
    for (const char* type : types) create(type, type, "x", 0, 0, 10, 10);
    std::vector<std::int32_t> order;
    for (int i = 0; i < 6; ++i) order.push_back(focus_next_object());
    // Only slots 2, 5, 9 and 10 can take the focus. The fifth call starts at 10, passes the lower
    // case "label" in 11, wraps to 1 and stops at 2.
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 5, 9, 10, 2, 5}));
    EXPECT_EQ(focus_slot(), 5);
    // TYPE decides, not the kind made at creation.
    set_object_property("textbox", "TYPE", "COMMENT", 0);
    EXPECT_EQ(focus_next_object(), 9);
    EXPECT_EQ(focus_next_object(), 10);
    EXPECT_EQ(focus_next_object(), 2);
}

TEST_F(Redraw, FocusStaysWhenNothingCanTakeItAfterOneFullTurn) {
    EXPECT_EQ(focus_next_object(), 0);  // empty table
    for (const char* type : {"LABEL", "COMMENT", "WINDOW", "LAYER", "PROGRESSBAR", "DATA"}) create(type, type, "", 0, 0, 9, 9);
    set_focus_slot(3);
    // The six passive objects fill slots 1 to 6, so the search comes back to 3 without a hit, and
    // the blank screen shows that no marker was drawn either.
    EXPECT_EQ(focus_next_object(), 3);
    EXPECT_EQ(focus_slot(), 3);
    EXPECT_TRUE(blank());
    // A single focusable object that already has the focus keeps it and is marked again.
    create("only", "GADGET", "", 20, 20, 30, 30);
    set_focus_slot(7);
    EXPECT_EQ(focus_next_object(), 7);
    EXPECT_EQ(pixel_at(21, 20), MARKER);
    // A focus slot outside the table starts over at slot 1.
    set_focus_slot(-40);
    EXPECT_EQ(focus_next_object(), 7);
    set_focus_slot(9999);
    EXPECT_EQ(focus_next_object(), 7);
}

TEST_F(Redraw, FocusMarkerDotsAlternateBetweenOppositeEdges) {
    create("f", "GADGET", "", 10, 20, 13, 25);  // draws nothing itself
    set_focus_slot(1);
    draw_focus_marker();
    // With the corners (10, 20) and (13, 25), the bottom dots lie at y2 - 1 = 24 and the right
    // dots at x2 - 1 = 12. (12, 24) belongs to both edges, so the ten entries make nine pixels in
    // the set.
    std::set<std::pair<int, int>> expected = {{11, 20}, {13, 20}, {10, 24}, {12, 24},  // top odd x, bottom even x
                                              {10, 21}, {10, 23}, {10, 25},            // left odd y
                                              {12, 20}, {12, 22}, {12, 24}};           // right even y
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 240; ++x)
            if (pixel_at(x, y) == MARKER) drawn.insert({x, y});
            else EXPECT_EQ(pixel_at(x, y), 0u) << x << "," << y;
    EXPECT_EQ(drawn, expected);
    // Nothing to mark without a focus object.
    clear_screen();
    set_focus_slot(0);
    draw_focus_marker();
    EXPECT_TRUE(blank());
}

TEST_F(Redraw, MovingTheFocusRepaintsTheOldObjectOverItsMarker) {
    create("one", "BUTTONC", "One", 10, 10, 0, 0);
    create("two", "BUTTONC", "Two", 10, 60, 0, 0);
    draw_all_objects();
    // Saved before any focus exists, this is the picture that must come back at the end, once both
    // markers have been painted over.
    const std::vector<Color> plain = pixels();
    EXPECT_EQ(focus_next_object(), 1);
    EXPECT_GT(count_in_rows(MARKER, 0, 50), 0);
    EXPECT_EQ(focus_next_object(), 2);
    EXPECT_EQ(count_in_rows(MARKER, 0, 50), 0);
    EXPECT_GT(count_in_rows(MARKER, 55, 90), 0);
    EXPECT_EQ(focus_next_object(), 1);
    EXPECT_EQ(count_in_rows(MARKER, 55, 90), 0);
    // Repainting the focus object takes its marker away again.
    draw_object(1);
    EXPECT_EQ(pixels(), plain);
}

TEST_F(Redraw, BadObjectsDrawWithoutHarm) {
    const std::string huge(10000, 'W');
    const char* types[] = {"WINDOW", "LAYER", "TEXTBOX", "COMMENT", "LABEL", "PROGRESSBAR", "CHECKBOXL",
                           "CHECKBOX", "BUTTON", "BUTTONC", "BUTTONL", "ICON", "DATA", "??"};
    // No skin at all: every picture is missing from the store.
    for (const char* type : types) {
        // From -2000000000 to 2000000000 the width is 4000000000, more than 32 bits can hold, so
        // painters must cope with wrapped sizes. The next object has its corners swapped, and the
        // third has no area.
        create(huge, type, huge, -2000000000, -2000000000, 2000000000, 2000000000, huge);
        create("", type, "", 2000000000, 2000000000, -2000000000, -2000000000);
        create("x", type, "x", -1, 5, -1, 5);
        create("y", type, ",", 230, 190, 10, 10);
    }
    set_active_window_name(huge);
    draw_all_objects();
    draw_window_objects(huge);
    draw_object_named(huge);
    // One step per object, 56 in all, is enough to go round the whole table, with a marker drawn
    // even around the extreme rectangles.
    for (std::int32_t i = 0; i < object_count(); ++i) {
        focus_next_object();
        draw_focus_marker();
    }
    draw_layer_map();
    // The table came through unchanged and the focus rests on an object that takes it.
    EXPECT_EQ(object_count(), 4 * 14);
    EXPECT_EQ(object_value(huge), huge);
    EXPECT_EQ(object_at(1)->x2, 2000000000);
    const GuiObject* focus = object_at(focus_slot());
    ASSERT_NE(focus, nullptr);
    for (const char* passive : {"LABEL", "COMMENT", "WINDOW", "LAYER", "PROGRESSBAR", "DATA"}) EXPECT_NE(focus->type, passive);
}

}  // namespace
}  // namespace diridodur
