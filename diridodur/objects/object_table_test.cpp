/*
 * Tests the object table from creation to drawing. Objects go in through create_object and are
 * read back by slot, by name, through the layer map of columns and, for messages and the drawn
 * map, as window pixels. Slots are numbered from 1 in order of creation, so the slot numbers
 * expected here depend on the order of the create calls. Table, pictures and text position outlive
 * a single test, which is why the fixture puts them back before each one.
 */
#include "diridodur/objects/object_table.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"  // a base directory set beforehand
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/objects/object_table_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"
#include "tests/test_skin.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

// The stroke colour expected from draw_layer_map; pixels are compared with it exactly.
constexpr Color RED = 0x0000FF;

// Gives each test a window of 200 x 300 pixels and an empty table. The width returns below as a
// plain 200, in the centring results and as the row length of pixel indexes, so it cannot be
// changed here alone.
class ObjectTable : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A failure here is fatal and GoogleTest then skips the test body, so no test runs without
        // its window.
        ASSERT_TRUE(open_main_window("objects", 200, 300, 0));
        clear_screen();  // the text position starts at the top in every test
        // The 1 also drops registered pictures; otherwise a skin piece left by an earlier test
        // could change the sizes measured here.
        reset_objects(1);
    }
    // Leaves two of create_object's texts empty, since no test here sets them at creation. The
    // window comes last so that it can be left out.
    static void create(const std::string& name, const std::string& type, const std::string& value, std::int32_t x1,
                       std::int32_t y1, std::int32_t x2, std::int32_t y2, const std::string& window = "") {
        create_object(name, type, value, window, "", "", x1, y1, x2, y2);
    }
    // The newest object, as slots are handed out upward. Needs at least one object: with a count
    // of 0 there is no slot to dereference.
    static const GuiObject& last() { return *object_at(object_count()); }
};

// Each kind finds x2 and y2 in its own way: from fixed sizes, text, a picture, or the arguments as
// given. BUTTONC is its text width plus 20 but at least 74, so "Exit" ends at 10 + 74 = 84. An
// unknown word such as GADGET becomes KIND_DATA but stays in type as written.
TEST_F(ObjectTable, CreationAppliesTheExtentOfEachKind) {
    test_skin::SkinBuilder skin;
    test_skin::add_button_pieces(skin);
    // A picture of 33 x 21 pixels counts as 32 x 20, the distance between its first and last
    // pixel. The ICON row therefore ends at y2 = 20 + 20 + 5 + 16 = 61.
    skin.add("folder", 33, 21, 0x00FF00, 0x0000FF);
    const std::int32_t th = text_height("A");
    ASSERT_EQ(th, 16);
    // 54 + 20 = 74: with a wider "Exit" the expected x2 of 84 would no longer hold.
    ASSERT_LE(text_width("Exit"), 54);  // so the caption button keeps its minimum width
    const std::int32_t wide = text_width("A much longer caption here");
    ASSERT_GT(wide + 20, 74);
    struct Case {
        const char* type;
        const char* value;
        std::int32_t x2, y2;  // expected, from x1 = 10, y1 = 20 and arguments x2 = 150, y2 = 90
        ObjectKind kind;
        const char* stored_value;
        const char* extra1;
        const char* caption;
    };
    // For BUTTONC the text given as value moves to extra1 and the stored value becomes "1". ICON
    // splits its text at the comma into caption and picture name, and its value becomes "1" too.
    const Case cases[] = {
        {"BUTTONC", "Exit", 84, 43, KIND_BUTTONC, "1", "Exit", ""},
        {"buttonc", "Exit", 84, 43, KIND_BUTTONC, "1", "Exit", ""},
        {"ButtonC", "A much longer caption here", 10 + wide + 20, 43, KIND_BUTTONC, "1", "A much longer caption here", ""},
        {"PROGRESSBAR", "50", 150, 20 + th, KIND_PROGRESSBAR, "50", "", ""},
        {"DATA", "free text", 150, 90, KIND_DATA, "free text", "", ""},
        {"LAYER", "1", 150, 90, KIND_LAYER, "1", "", ""},
        // Picture (32 x 20) and caption band below it: as wide as the band " Files ".
        {"ICON", "Files,folder", 10 + text_width(" Files "), 20 + 20 + 5 + th, KIND_ICON, "1", "folder", "Files"},
        {"WINDOW", "Title", 150, 90, KIND_WINDOW, "Title", "", ""},
        {"LABEL", "Label", 10 + text_width("Label"), 20 + th, KIND_LABEL, "Label", "", ""},
        {"comment", "Note", 10 + text_width("Note"), 20 + th, KIND_COMMENT, "Note", "", ""},
        {"TEXTBOX", "typed", 150, 20 + 8 + th, KIND_TEXTBOX, "typed", "", ""},
        {"CHECKBOXL", "1", 10 + 17, 20 + 17, KIND_CHECKBOXL, "1", "", ""},
        {"CHECKBOX", "3", 10 + 11, 20 + 11, KIND_CHECKBOX, "3", "", ""},
        {"BUTTON", "1", 10 + 23, 20 + 13, KIND_BUTTON, "1", "", ""},
        {"BUTTONL", "2", 10 + 39, 20 + 21, KIND_BUTTONL, "2", "", ""},
        {"GADGET", "x", 150, 90, KIND_DATA, "x", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        create("obj", c.type, c.value, 10, 20, 150, 90);
        const GuiObject& o = last();
        EXPECT_EQ(o.type, c.type);  // the kind word keeps its case
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.x1, 10);
        EXPECT_EQ(o.y1, 20);
        EXPECT_EQ(o.x2, c.x2);
        EXPECT_EQ(o.y2, c.y2);
        EXPECT_EQ(o.value, c.stored_value);
        EXPECT_EQ(o.extra1, c.extra1);
        EXPECT_EQ(o.caption, c.caption);
    }
    // All rows use the name "obj" and still each call adds a slot: names need not be unique.
    EXPECT_EQ(object_count(), static_cast<std::int32_t>(std::size(cases)));
}

TEST_F(ObjectTable, CentringMovesOnlyTheHorizontalPosition) {
    test_skin::SkinBuilder skin;
    skin.add("btns1", 41, 15, 0x808080, 0xFFFFFF);  // "SIZEX" 40
    // The width of 40 is centred in the window's 200: x1 = (200 - 40) / 2 = 80 and x2 = 80 + 40 =
    // 120. y1 stays as given, and y2 = 30 + 14 = 44 from the picture's height.
    create("centred", "BUTTON", "1", -1, 30, -1, 0);
    EXPECT_EQ(object_geometry("centred", "X1"), 80);
    EXPECT_EQ(object_geometry("centred", "X2"), 120);
    EXPECT_EQ(object_geometry("centred", "Y1"), 30);
    EXPECT_EQ(object_geometry("centred", "Y2"), 44);
    // A kind that keeps the x2 argument has no width and shrinks to the middle column.
    create("data", "DATA", "", -1, 5, -1, 9);
    EXPECT_EQ(object_geometry("data", "X1"), 100);
    EXPECT_EQ(object_geometry("data", "X2"), 100);
    // Only both -1 together ask for centring.
    create("left", "DATA", "", -1, 5, 30, 9);
    EXPECT_EQ(object_geometry("left", "X1"), -1);
    // An icon is centred by its picture's width, however wide its caption band; it
    // then reaches over the band from there.
    skin.add("small", 11, 8, 0x00FF00, 0x0000FF);  // "SIZEX" 10
    const std::string caption = "A caption far wider than the picture";
    create("icon", "ICON", caption + ",small", -1, 50, -1, 0);
    EXPECT_EQ(object_geometry("icon", "X1"), (200 - 10) / 2);
    EXPECT_EQ(object_geometry("icon", "X2"), (200 - 10) / 2 + text_width(" " + caption + " "));
}

// An object takes one layer for its whole range of columns, above whatever stands in any of them.
// "span" covers 40..70 and meets layer 1 in 40..50 and 60..70, so it gets layer 2 throughout;
// column 55 then has layer 2 filled and layer 1 empty.
TEST_F(ObjectTable, LayersCountOnlyColumns) {
    create("left", "DATA", "", 10, 10, 50, 20);
    create("right", "DATA", "", 60, 200, 100, 220);
    create("span", "DATA", "", 40, 100, 70, 110);  // shares columns with both, no rows
    create("low", "DATA", "", 200, 250, 210, 260);
    EXPECT_EQ(layer_entry(10, 1), 1);
    EXPECT_EQ(layer_entry(50, 1), 1);
    EXPECT_EQ(layer_entry(60, 1), 2);
    EXPECT_EQ(layer_entry(100, 1), 2);
    for (std::int32_t x = 40; x <= 70; ++x) ASSERT_EQ(layer_entry(x, 2), 3) << x;
    EXPECT_EQ(layer_entry(39, 2), 0);
    EXPECT_EQ(layer_entry(71, 2), 0);
    EXPECT_EQ(layer_entry(55, 1), 0);
    EXPECT_EQ(layer_entry(205, 1), 4);
    EXPECT_EQ(highest_layer(), 2);
    EXPECT_EQ(column_top_layer(45), 2);
    EXPECT_EQ(column_top_layer(20), 1);
    EXPECT_EQ(column_top_layer(150), 0);
    // Reversed: layer 1 for the highest-layer count, but in no column.
    create("reversed", "DATA", "", 300, 0, 290, 10);
    // With x1 = 300 right of x2 = 290 the range from x1 up to x2 holds no column. The check
    // reaches five columns past either end.
    for (std::int32_t x = 285; x <= 305; ++x) EXPECT_EQ(layer_entry(x, 1), 0) << x;
}

TEST_F(ObjectTable, ObjectsBeyondNinetyNineLayersShareLayerOneHundred) {
    // All objects cover columns 5 and 6, so object i lands on layer i as far as 100. Object 101
    // finds no layer above that and takes layer 100 again.
    for (int i = 1; i <= 101; ++i) create("o" + std::to_string(i), "DATA", "", 5, i, 6, i);
    EXPECT_EQ(layer_entry(5, 99), 99);
    EXPECT_EQ(layer_entry(5, 100), 101);  // slot 101 overwrote slot 100's entries
    EXPECT_EQ(layer_entry(6, 100), 101);
    EXPECT_EQ(highest_layer(), 100);
    EXPECT_EQ(column_top_layer(5), 100);
    // Another object on fresh columns still starts at layer 1.
    create("fresh", "DATA", "", 7, 0, 8, 0);
    EXPECT_EQ(layer_entry(7, 1), 102);
}

// Only the part of an object inside columns 1..2048 is entered. "left" fills 1..3 and "right"
// 2046..2048, both on layer 1; "far" crosses both and so takes layer 2 in every column. "gone", at
// 3000..4000, gets a slot but no entry.
TEST_F(ObjectTable, ColumnsOutsideTheMapAreSkipped) {
    create("left", "DATA", "", -50, 0, 3, 0);
    create("right", "DATA", "", 2046, 0, 5000, 0);
    create("far", "DATA", "", -2000000000, 0, 2000000000, 0);
    create("gone", "DATA", "", 3000, 0, 4000, 0);
    EXPECT_EQ(layer_entry(1, 1), 1);
    EXPECT_EQ(layer_entry(3, 1), 1);
    EXPECT_EQ(layer_entry(4, 1), 0);
    EXPECT_EQ(layer_entry(2046, 1), 2);
    EXPECT_EQ(layer_entry(2048, 1), 2);
    EXPECT_EQ(layer_entry(1, 2), 3);
    EXPECT_EQ(layer_entry(2048, 2), 3);
    EXPECT_EQ(layer_entry(1000, 1), 0);
    EXPECT_EQ(layer_entry(1000, 2), 3);
    EXPECT_EQ(layer_entry(0, 1), 0);
    EXPECT_EQ(layer_entry(2049, 1), 0);
    EXPECT_EQ(highest_layer(), 2);
}

// Names match in any case. Reading, writing and deleting by name work on the highest matching
// slot; first_object_named is the exception and gives the lowest.
TEST_F(ObjectTable, LookupsTakeTheLastMatchingName) {
    create("Twin", "DATA", "first", 10, 10, 20, 20);
    create("other", "DATA", "x", 30, 10, 40, 20);
    create("TWIN", "DATA", "second", 50, 10, 60, 20);
    EXPECT_EQ(object_value("twin"), "second");
    EXPECT_EQ(object_geometry("Twin", "X1"), 50);
    set_object_property("twin", "value", "changed", 0);
    EXPECT_EQ(object_at(3)->value, "changed");
    EXPECT_EQ(object_at(1)->value, "first");
    EXPECT_EQ(first_object_named("twin"), 1);
    EXPECT_EQ(last_object_named("twin"), 3);

    // Deletion empties slot 3 in place: the count stays 3 and no object moves to another slot. The
    // next lookup of "twin" falls back to slot 1.
    delete_object("twin", "NAME");
    EXPECT_EQ(object_value("Twin"), "first");
    EXPECT_EQ(object_count(), 3);
    EXPECT_EQ(object_at(3)->kind, KIND_DATA);
    EXPECT_EQ(object_at(3)->x2, 0);
    // The emptied slot now answers to the empty name.
    set_object_property("", "VALUE", "found", 0);
    EXPECT_EQ(object_value(""), "found");
    EXPECT_EQ(object_at(3)->value, "found");
    EXPECT_EQ(object_value("nobody"), "");
    EXPECT_EQ(object_geometry("nobody", "X"), -1);
}

TEST_F(ObjectTable, GeometryWords) {
    create("box", "DATA", "", 10, 20, 110, 70);
    struct Case {
        const char* what;
        std::int32_t expected;
    };
    // X and Y are extents, not positions: 110 - 10 = 100 and 70 - 20 = 50. The -1 for an unknown
    // word is also a possible coordinate, as the centring test shows with X1, so a caller cannot
    // tell the two apart by the value.
    const Case cases[] = {{"X", 100}, {"x", 100}, {"Y", 50}, {"X1", 10}, {"y1", 20}, {"X2", 110},
                          {"Y2", 70}, {"W", -1},  {"", -1},  {"X3", -1}, {"XX", -1}};
    for (const Case& c : cases) EXPECT_EQ(object_geometry("BOX", c.what), c.expected) << c.what;
}

// Coordinates and EXTRA2 take the number, the other words take the text, and the argument not used
// is ignored: "ignored" and 99 leave no trace.
TEST_F(ObjectTable, PropertiesTakeTextOrNumberByWord) {
    create("p", "BUTTONC", "Go", 10, 20, 0, 0);
    const ObjectKind kind = last().kind;
    set_object_property("p", "x1", "ignored", 1);
    set_object_property("p", "Y1", "", 2);
    set_object_property("p", "X2", "", 3);
    set_object_property("p", "y2", "", 4);
    set_object_property("p", "EXTRA2", "", 5);
    // Changes the word only. draw_object chooses by kind while the search for the next focus
    // compares type, so after this call the object is still drawn as a BUTTONC but is passed over
    // for focus.
    set_object_property("p", "type", "DATA", 99);
    set_object_property("p", "SOUND", "beep", 0);
    set_object_property("p", "cursor", "hand", 0);
    set_object_property("p", "EXTRA1", "Stop", 0);
    set_object_property("p", "OwningWindow", "main", 0);
    set_object_property("p", "COLOUR", "red", 7);  // not a property: nothing changes
    const GuiObject& o = last();
    EXPECT_EQ(o.x1, 1);
    EXPECT_EQ(o.y1, 2);
    EXPECT_EQ(o.x2, 3);
    EXPECT_EQ(o.y2, 4);
    EXPECT_EQ(o.extra2, 5);
    EXPECT_EQ(o.type, "DATA");
    EXPECT_EQ(o.kind, kind);  // the kind stays what creation made it
    EXPECT_EQ(o.sound, "beep");
    EXPECT_EQ(o.cursor, "hand");
    EXPECT_EQ(o.extra1, "Stop");
    EXPECT_EQ(o.owning_window, "main");
    EXPECT_EQ(o.value, "1");
    // Moving an object sideways moves its layer-map entries along.
    EXPECT_EQ(layer_entry(10, 1), 0);
    // x1 = 1 and x2 = 3 leave the object in columns 1..3. Its entry in column 10, where it was
    // created, has to go, or the map would still name slot 1 there.
    EXPECT_EQ(layer_entry(1, 1), 1);
    EXPECT_EQ(layer_entry(3, 1), 1);
    EXPECT_EQ(layer_entry(4, 1), 0);
    set_object_property("p", "NAME", "q", 0);
    EXPECT_EQ(object_value("q"), "1");
    EXPECT_EQ(object_value("p"), "");
}

// Deleting by owning window takes the last match only, in any case. Both "a" and "b" belong to
// "w"; "b" in slot 3 goes, while "a" and the window itself stay.
TEST_F(ObjectTable, DeleteByOwningWindowEmptiesOneObjectAndItsColumns) {
    create("w", "WINDOW", "Main", 0, 0, 150, 150);
    create("a", "DATA", "1", 10, 10, 20, 20, "w");
    create("b", "DATA", "2", 30, 10, 40, 20, "W");
    delete_object("w", "owningwindow");
    EXPECT_EQ(object_value("b"), "");
    EXPECT_EQ(object_value("a"), "1");
    EXPECT_EQ(object_value("w"), "Main");
    // The window fills layer 1 in columns 1..150, so "a" and "b" stood on layer 2. Just the
    // entries of "b" in 30..40 are cleared; the window's own entry in column 35 remains.
    for (std::int32_t x = 30; x <= 40; ++x) ASSERT_EQ(layer_entry(x, 2), 0) << x;
    EXPECT_EQ(layer_entry(10, 2), 2);
    EXPECT_EQ(layer_entry(35, 1), 1);
    EXPECT_EQ(highest_layer(), 2);
    // Any other field word compares names.
    delete_object("w", "SOUND");
    EXPECT_EQ(object_value("w"), "");
    EXPECT_EQ(layer_entry(35, 1), 0);
    delete_object("nobody", "NAME");
    // The unknown name changed nothing, and slots 1 and 3 still count although they are empty by
    // now.
    EXPECT_EQ(object_count(), 3);
}

// A count of n copies n + 1 slots, one after another from the lowest up. Neither the kind nor the
// layer map follows: the target slots keep their own kind, and the map keeps the entries made at
// creation.
TEST_F(ObjectTable, CopyObjectMemoryCopiesCountPlusOneSlotsUpward) {
    for (int i = 1; i <= 8; ++i)
        create("o" + std::to_string(i), i == 2 ? "BUTTONC" : "DATA", "v" + std::to_string(i), i * 10, i, i * 10, i);
    // Taken before the copy so that the whole map can be compared afterwards. Columns 1..100
    // include every x1 used, 10 to 80.
    std::vector<std::int32_t> map_before;
    for (std::int32_t x = 1; x <= 100; ++x)
        for (std::int32_t layer = 1; layer <= 3; ++layer) map_before.push_back(layer_entry(x, layer));
    copy_object_memory(1, 5, 2);  // slots 1, 2, 3 onto 5, 6, 7
    for (int k = 0; k <= 2; ++k) {
        const GuiObject& from = *object_at(1 + k);
        const GuiObject& to = *object_at(5 + k);
        EXPECT_EQ(to.name, from.name) << k;
        EXPECT_EQ(to.value, from.value) << k;
        EXPECT_EQ(to.extra1, from.extra1) << k;
        EXPECT_EQ(to.x1, from.x1) << k;
        EXPECT_EQ(to.y2, from.y2) << k;
        EXPECT_EQ(to.kind, KIND_DATA) << k;  // slot 6 stays DATA although o2 is a BUTTONC
    }
    EXPECT_EQ(object_at(6)->extra1, "v2");
    EXPECT_EQ(object_at(8)->name, "o8");
    std::vector<std::int32_t> map_after;  // the map is not updated by copying
    for (std::int32_t x = 1; x <= 100; ++x)
        for (std::int32_t layer = 1; layer <= 3; ++layer) map_after.push_back(layer_entry(x, layer));
    EXPECT_EQ(map_after, map_before);
    // Overlapping from above: the first source slot repeats.
    copy_object_memory(1, 2, 2);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(object_at(s)->name, "o1") << s;
    EXPECT_EQ(object_at(5)->name, "o1");
}

TEST_F(ObjectTable, CopyObjectMemoryWithCountZeroTakesTheObjectCount) {
    for (int i = 1; i <= 6; ++i) create("o" + std::to_string(i), "DATA", "", 0, 0, 0, 0);
    const std::int32_t y = text_y();
    // Slots 1 and 2 go onto 3 and 4, and those copies then onto 5 and 6, which gives the repeating
    // pair. Slots 7 to 9 lie past the object count but inside the table, so no message is written.
    copy_object_memory(1, 3, 0);  // seven slots 1..7 onto 3..9, reading what it wrote
    EXPECT_EQ(text_y(), y);
    const char* expected[] = {"o1", "o2", "o1", "o2", "o1", "o2"};
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(object_at(s)->name, expected[s - 1]) << s;
}

TEST_F(ObjectTable, CopyObjectMemoryRefusesOutOfBoundsRanges) {
    const std::int32_t line = text_height("Error Calling copy_object_memory , out of object array bounds") + 1;
    copy_object_memory(1, 5, 0);  // an empty table has nothing to copy
    EXPECT_EQ(text_y(), line);
    create("a", "DATA", "1", 0, 0, 0, 0);
    create("b", "DATA", "2", 0, 0, 0, 0);
    struct Case {
        std::int32_t first, target, count;
    };
    // Both ranges are count + 1 slots long and must lie in 1..250: 249 with a count of 2 would end
    // at 251. In the last two rows slot plus count is 4000000000, which does not fit std::int32_t;
    // a wrapped sum would be negative and could slip under the limit.
    const Case refused[] = {{1, 249, 2}, {0, 5, 2}, {1, 0, 2}, {1, 5, -1}, {249, 10, 2}, {-5, 5, 1},
                            {1, 2000000000, 2000000000}, {2000000000, 1, 2000000000}};
    std::int32_t y = text_y();
    for (const Case& c : refused) {
        copy_object_memory(c.first, c.target, c.count);
        // The text position moving down by one message is how the test sees that a call was
        // refused.
        EXPECT_EQ(text_y(), y + line) << c.first << "," << c.target << "," << c.count;
        y = text_y();
    }
    EXPECT_EQ(object_at(1)->name, "a");
    EXPECT_EQ(object_at(2)->name, "b");
    // Each refusal is the centred line.
    const std::vector<Color> written = hl::window_pixels().pixels;
    clear_screen();
    // The <= draws one line more than there are rows, for the refused call on the empty table at
    // the start.
    for (std::size_t i = 0; i <= std::size(refused); ++i)
        write_centered("Error Calling copy_object_memory , out of object array bounds");
    EXPECT_EQ(hl::window_pixels().pixels, written);
    // The last slots of the table can be reached.
    y = text_y();
    // A count of 1 means slots 249 and 250, which just fit. Being empty, they wipe "a" and "b".
    copy_object_memory(249, 1, 1);  // two never-used slots onto 1 and 2
    copy_object_memory(1, 249, 1);
    EXPECT_EQ(text_y(), y);
    EXPECT_EQ(object_at(1)->name, "");
    EXPECT_EQ(object_at(2)->name, "");
}

// Commas, dots and both brackets end a piece, so "(a,b)" has an empty piece at either end. A
// leading space still reads as a number, a trailing one gives 0. After 99 letters the comma is the
// hundredth character and the 5 is lost; after 98 the 5 is the hundredth and counts. A hundred
// sevens exceed 32 bits and read as 0.
TEST_F(ObjectTable, SplitParameters) {
    struct Case {
        std::string text;
        std::vector<std::string> texts;
        std::vector<std::int32_t> values;
    };
    const Case cases[] = {
        {"10,20.30", {"10", "20", "30"}, {10, 20, 30}},
        {"a,,5", {"a", "", "5"}, {0, 0, 5}},
        {"(a,b)", {"", "a", "b", ""}, {0, 0, 0, 0}},
        {"", {""}, {0}},
        {"$1F,%101,-7,+3, 4,4 ,x*y", {"$1F", "%101", "-7", "+3", " 4", "4 ", "x*y"}, {31, 5, -7, 3, 4, 0, 0}},
        {"Files.folder", {"Files", "folder"}, {0, 0}},
        // The fifteenth separator ends the walk.
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Only the first 100 characters are split.
        {std::string(99, 'x') + ",5,6", {std::string(99, 'x'), ""}, {0, 0}},
        {std::string(98, 'x') + ",5,6", {std::string(98, 'x'), "5", ""}, {0, 5, 0}},
        {std::string(10000, '7'), {std::string(100, '7')}, {0}},
    };
    for (const Case& c : cases) {
        // Shortened because one of the texts has 10000 characters.
        SCOPED_TRACE(c.text.substr(0, 40));
        // Fills slots 1 to 3 first, so that a piece left over from an earlier split would show up
        // in the loop below.
        split_parameters("old,text,9");
        split_parameters(c.text);
        for (std::int32_t k = 1; k <= PARAMETER_SLOTS; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            EXPECT_EQ(parameter_text(k), i < c.texts.size() ? c.texts[i] : "") << k;
            EXPECT_EQ(parameter_value(k), i < c.values.size() ? c.values[i] : 0) << k;
        }
    }
    EXPECT_EQ(parameter_text(0), "");
    EXPECT_EQ(parameter_text(16), "");
    EXPECT_EQ(parameter_value(-1), 0);
}

// Needs no window or table, hence no fixture. The whole word has to match, spaces included:
// "BUTTONS", "TEXT BOX" and " ICON" become KIND_DATA just like the empty word.
TEST(ObjectKinds, KindWordsInAnyCase) {
    struct Case {
        const char* type;
        ObjectKind kind;
    };
    const Case cases[] = {{"DATA", KIND_DATA},        {"window", KIND_WINDOW},       {"Layer", KIND_LAYER},
                          {"TEXTBOX", KIND_TEXTBOX},  {"comment", KIND_COMMENT},     {"LABEL", KIND_LABEL},
                          {"ProgressBar", KIND_PROGRESSBAR}, {"CHECKBOXL", KIND_CHECKBOXL}, {"checkbox", KIND_CHECKBOX},
                          {"BUTTON", KIND_BUTTON},    {"buttonc", KIND_BUTTONC},     {"BUTTONL", KIND_BUTTONL},
                          {"icon", KIND_ICON},        {"", KIND_DATA},               {"BUTTONS", KIND_DATA},
                          {"TEXT BOX", KIND_DATA},    {" ICON", KIND_DATA}};
    for (const Case& c : cases) EXPECT_EQ(object_kind_of(c.type), c.kind) << c.type;
    EXPECT_EQ(objects_unit_version(), "0.67");
}

TEST_F(ObjectTable, ResetEmptiesTableMapAndEventStateAndSetsTheBaseDirectory) {
    test_skin::SkinBuilder skin;
    skin.add("kept", 4, 4, 0xFFFFFF, 0xFFFFFF);
    create("a", "DATA", "1", 10, 0, 20, 0);
    // Every state is set to something other than its cleared value; otherwise the zeros and empty
    // texts checked after the reset would prove nothing.
    set_hover_slot(1);
    set_previous_hover_slot(1);
    set_focus_slot(1);
    set_last_pointer(5, 6);
    set_auto_advance_flag(1);
    set_active_window_name("w");
    set_previous_active_window_name("v");
    set_keyboard_activated_slot(1);
    set_base_directory("/elsewhere");
    reset_objects(0);
    EXPECT_EQ(object_count(), 0);
    EXPECT_EQ(object_value("a"), "");
    EXPECT_EQ(layer_entry(10, 1), 0);
    EXPECT_EQ(column_top_layer(10), 0);
    EXPECT_EQ(highest_layer(), 0);
    EXPECT_EQ(hover_slot(), 0);
    EXPECT_EQ(previous_hover_slot(), 0);
    EXPECT_EQ(focus_slot(), 0);
    EXPECT_EQ(last_pointer_x(), 0);
    EXPECT_EQ(last_pointer_y(), 0);
    EXPECT_EQ(auto_advance_flag(), 0);
    EXPECT_EQ(active_window_name(), "");
    EXPECT_EQ(previous_active_window_name(), "v");  // not the reset's business
    EXPECT_EQ(keyboard_activated_slot(), 1);
    const std::string cwd = platform::current_directory();
    // A working directory that already ends in the separator, such as a root, must not get a
    // second one.
    EXPECT_EQ(base_directory(), cwd.back() == PATH_SEPARATOR ? cwd : cwd + PATH_SEPARATOR);
    EXPECT_NE(find_picture("kept"), 0);  // pictures stay with 0
    reset_objects(1);
    EXPECT_EQ(find_picture("kept"), 0);
    create("b", "DATA", "", 0, 0, 0, 0);
    EXPECT_EQ(object_at(1)->name, "b");
}

// Objects 1 to 250 fill the table without a message. Each of the 50 after them adds a line of text
// and nothing else: no slot, and no entry in column 5 above object 5.
TEST_F(ObjectTable, TheTwoHundredFiftyFirstObjectIsRefusedWithALine) {
    for (int i = 1; i <= 250; ++i) create("o" + std::to_string(i), "DATA", "", i, 0, i, 0);
    EXPECT_EQ(text_y(), 0);
    const std::int32_t line = text_height("A") + 1;
    for (int i = 0; i < 50; ++i) create("more", "DATA", "", 5, 0, 5, 0);
    EXPECT_EQ(object_count(), 250);
    EXPECT_EQ(object_value("more"), "");
    // The text position counts on below the window: with a text height of 16 this is 50 * 17 =
    // 850, against 300 rows.
    EXPECT_EQ(text_y(), 50 * line);
    EXPECT_EQ(layer_entry(5, 2), 0);
    // Copied before clear_screen, which empties the window and returns the text position to the
    // top, so that the message for comparison is drawn where the first refusal was.
    const std::vector<Color> written = hl::window_pixels().pixels;
    clear_screen();
    write_centered("Error Calling create_object , out of object array bounds");
    // 50 lines overprint: compare the first one only.
    for (int y = 0; y < line - 1; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(pixel_at(x, y), written[static_cast<std::size_t>(y) * 200 + x]) << x << "," << y;
}

TEST_F(ObjectTable, BadInputLeavesTheTableWhole) {
    const std::string huge(10000, 'N');
    const std::string names[] = {"", "x", huge};
    const char* types[] = {"BUTTONC", "ICON", "COMMENT", "BUTTON", "CHECKBOXL", "WINDOW", "WHATEVER", "", "PROGRESSBAR"};
    // No pictures registered: sizes are whatever the empty store answers.
    for (const std::string& name : names)
        for (const char* type : types) {
            // The first call of each pair has y1 above y2, the second x1 above x2, both near the
            // limits of 32 bits.
            create(name, type, name, -2000000000, 2000000000, 2000000000, -2000000000);
            create(name, type, name + ",,(" + name, 2000000000, 0, -2000000000, 5);
        }
    // Two calls for each of 3 names and 9 types make 54: no input is turned away, however odd.
    EXPECT_EQ(object_count(), 2 * 3 * 9);
    EXPECT_EQ(object_geometry(huge, "X1"), 2000000000);
    EXPECT_EQ(object_value(huge), huge + ",,(" + huge);  // the last one is a PROGRESSBAR
    set_object_property(huge, "VALUE", huge, 0);
    // The long text is no field word, so this compares names.
    delete_object(huge, huge);
    delete_object("", "OWNINGWINDOW");
    EXPECT_EQ(object_geometry("", "X"), object_geometry("", "X2") - object_geometry("", "X1"));
    draw_layer_map();
    // Wrapping differences, not overflows.
    create("wide", "DATA", "", -2000000000, 0, 2000000000, 0);
    // 4000000000 wraps to 4000000000 - 4294967296 = -294967296. A plain signed subtraction would
    // be undefined behaviour here.
    EXPECT_EQ(object_geometry("wide", "X"), static_cast<std::int32_t>(4000000000u));
}

// Layer n takes the seven rows from 7 * (n - 1) down. "a" is on layer 1 in columns 10..12; "b"
// shares column 12 and so goes to layer 2, rows 7 to 13. Column 12 shows both strokes one below
// the other.
TEST_F(ObjectTable, LayerMapShowsEachOccupiedLayerAsASevenPixelStroke) {
    create("a", "DATA", "", 10, 0, 12, 0);
    create("b", "DATA", "", 12, 0, 14, 0);
    draw_layer_map();
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(pixel_at(10, y), RED) << y;
        EXPECT_EQ(pixel_at(12, y), RED) << y;
        EXPECT_EQ(pixel_at(13, y), 0u) << y;
        EXPECT_EQ(pixel_at(12, 7 + y), RED) << y;
        EXPECT_EQ(pixel_at(14, 7 + y), RED) << y;
        EXPECT_EQ(pixel_at(11, 7 + y), 0u) << y;
    }
    EXPECT_EQ(pixel_at(10, 7), 0u);
    EXPECT_EQ(pixel_at(12, 14), 0u);
    EXPECT_EQ(pixel_at(9, 3), 0u);
}

}  // namespace
}  // namespace diridodur
