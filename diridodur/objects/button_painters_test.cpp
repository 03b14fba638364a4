/*
 * Checks the button painters on a headless window of 240 by 170 pixels, in three ways: against
 * stored reference images, by single pixels, and by painting the expected result with simpler
 * calls and comparing whole windows. Picture buttons and check boxes need a test skin, built
 * inside the test that uses it. Report lines are checked through the text position, which moves 17
 * pixels for each line, or by comparing the rows they occupy.
 */
#include "diridodur/objects/button_painters.h"

#include <gtest/gtest.h>

#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"
#include "tests/test_skin.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

const Color FACE = make_color(192, 192, 192);
const Color HIGHLIGHT = make_color(255, 255, 255);
const Color LIGHT = make_color(223, 223, 223);
const Color SHADOW = make_color(128, 128, 128);
const Color DARK = make_color(0, 0, 0);
const Color YELLOW_CAPTION = make_color(255, 230, 23);
const Color DESK = make_color(20, 40, 90);  // a background the black blocks show against

// pixels() hands out a reference to the window's pixels, so a test that compares two paintings
// must copy the first before it paints again.
class ButtonPainter : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("buttons", 240, 170, 0));
        clear_screen();
        reset_objects(1);
    }
    static const std::vector<Color>& pixels() { return hl::window_pixels().pixels; }
};

TEST_F(ButtonPainter, DrawnButtonStatesAndABadValue) {
    clear_to_color(DESK);
    // The five buttons end at row 113, so a report line at 148 stays clear of them and still fits
    // in the 170 rows.
    move_text_to(0, 148);
    const char* values[] = {"1", "2", "3", "4", "7"};
    // Two columns 110 apart and rows 40 apart; the bad value "7" lands alone in the third row, at
    // (10, 90).
    for (int i = 0; i < 5; ++i) paint_drawn_button(values[i], "Exit", 10 + (i % 2) * 110, 10 + (i / 2) * 40, 84 + (i % 2) * 110, 33 + (i / 2) * 40);
    EXPECT_EQ(text_y(), 148 + 17);  // only the bad value wrote a line
    EXPECT_EQ(get_text_color(), HIGHLIGHT);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "drawn_button_states"));
}

// Frames of a small button (10, 10)-(20, 18) with no caption, pixel by pixel.
TEST_F(ButtonPainter, RaisedAndSunkenFramePixels) {
    struct Pixel {
        int x, y;
        Color c;
    };
    // The points sit mostly where lines meet or stop. Lines leave out their end point: (20, 18)
    // keeps the face colour because neither the bottom nor the right line reaches it, and (20, 10)
    // is dark because the right line is drawn after the white top one.
    const Pixel raised[] = {{10, 10, HIGHLIGHT}, {19, 10, HIGHLIGHT}, {20, 10, DARK},   {11, 11, LIGHT},  {17, 11, LIGHT},
                            {18, 11, FACE},      {19, 11, SHADOW},    {11, 15, LIGHT},  {11, 16, FACE},   {19, 15, SHADOW},
                            {19, 16, FACE},      {18, 17, SHADOW},    {19, 17, FACE},   {10, 16, HIGHLIGHT}, {10, 17, FACE},
                            {10, 18, DARK},      {19, 18, DARK},      {20, 17, DARK},   {20, 18, FACE},   {15, 14, FACE}};
    // (10, 11) shows the drawing order: the shadow row starts at column 10, and the black left
    // line then covers its first pixel.
    const Pixel sunken[] = {{10, 10, DARK},   {19, 10, DARK},   {20, 10, DARK},   {10, 11, DARK}, {15, 11, SHADOW},
                            {19, 11, SHADOW}, {11, 12, SHADOW}, {11, 16, SHADOW}, {19, 16, SHADOW}, {12, 12, FACE},
                            {15, 17, SHADOW}, {10, 17, DARK},   {10, 18, DARK},   {19, 18, DARK}, {20, 17, DARK},
                            {20, 18, FACE},   {15, 14, FACE}};
    // The raised frame is shared by these three states. "2" differs only in its caption colour,
    // which an empty caption hides.
    for (const char* value : {"1", "2", "4"}) {
        paint_drawn_button(value, "", 10, 10, 20, 18);
        for (const Pixel& p : raised) EXPECT_EQ(pixel_at(p.x, p.y), p.c) << value << " at " << p.x << "," << p.y;
    }
    paint_drawn_button("3", "", 10, 10, 20, 18);
    for (const Pixel& p : sunken) EXPECT_EQ(pixel_at(p.x, p.y), p.c) << p.x << "," << p.y;
}

// The caption sits at (x1 + d, y1 + 2), d = (width - caption width) div 2 or 0, one
// pixel further right when sunken; it is black except under the pointer.
TEST_F(ButtonPainter, CaptionOffsetAndColour) {
    // The offsets in the table are worked out from these widths, for example (84 - 10 - 28) / 2 =
    // 23. If the font's measures change, the test stops here instead of failing in every case.
    ASSERT_EQ(text_width("Exit"), 28);
    ASSERT_EQ(text_width("A much wider caption"), 172);
    struct Case {
        const char* value;
        const char* caption;
        std::int32_t x2;
        std::int32_t offset;
        Color colour;
    };
    // With x2 = 60 the button is 50 wide and the caption 172, so the difference is negative and
    // the offset falls to 0, or 1 when sunken. "x" is a bad value and must look like "1".
    const Case cases[] = {
        {"1", "Exit", 84, 23, DARK},           {"2", "Exit", 84, 23, YELLOW_CAPTION},
        {"3", "Exit", 84, 24, DARK},           {"4", "Exit", 84, 23, DARK},
        {"1", "Exit", 85, 23, DARK},           // 47 div 2
        {"1", "A much wider caption", 60, 0, DARK},  // wider than the button: from x1, past x2
        {"3", "A much wider caption", 60, 1, DARK},  {"x", "Exit", 84, 23, DARK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.caption);
        set_text_color(HIGHLIGHT);  // the colour a report line is written in
        clear_to_color(DESK);
        move_text_to(0, 100);
        paint_drawn_button(c.value, c.caption, 10, 10, c.x2, 33);
        const std::vector<Color> painted = pixels();
        clear_to_color(DESK);
        move_text_to(0, 100);
        // The expected window is the same button without a caption, plus the caption drawn on its
        // own at the expected place. Passing the same value repeats the report line for "x", so it
        // cancels out of the comparison.
        paint_drawn_button(c.value, "", 10, 10, c.x2, 33);
        set_text_color(c.colour);
        draw_text(10 + c.offset, 12, c.caption);
        EXPECT_EQ(pixels(), painted);
        EXPECT_EQ(get_text_color(), c.colour);
    }
}

TEST_F(ButtonPainter, StateFourLooksLikeStateOne) {
    paint_drawn_button("1", "Exit", 10, 10, 84, 33);
    const std::vector<Color> one = pixels();
    // Wiped first, so that the second painting cannot pass merely because the first is still
    // there.
    clear_screen();
    paint_drawn_button("4", "Exit", 10, 10, 84, 33);
    EXPECT_EQ(pixels(), one);
}

TEST_F(ButtonPainter, PictureButtonsAndCheckBoxesInEachStateAndSize) {
    test_skin::SkinBuilder skin;
    test_skin::add_button_pieces(skin);
    clear_to_color(DESK);
    for (int state = 1; state <= 3; ++state) {
        // States 1 to 3 take the columns at x = 10, 80 and 150. The size words are spelled in
        // mixed case on purpose, as any case must be accepted.
        const std::string v = std::to_string(state);
        const int x = 10 + (state - 1) * 70;
        paint_picture_button("small", v, x, 10);
        paint_picture_button("LARGE", v, x, 35);
        paint_check_box("Small", v, x, 70);
        paint_check_box("large", v, x, 95);
    }
    // No report line was written, so all sizes and states were accepted.
    EXPECT_EQ(text_y(), 0);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "picture_buttons_and_check_boxes"));
}

// Bad size words and values are reported, size first, and painted with "s" and "1".
TEST_F(ButtonPainter, ReportsAndFallbacks) {
    test_skin::SkinBuilder skin;
    test_skin::add_button_pieces(skin);
    // Indexed by state minus 1: the fill colour tells which state's picture was drawn.
    const Color state_fill[] = {test_skin::rgb(150, 150, 150), test_skin::rgb(240, 220, 40), test_skin::rgb(40, 180, 60)};
    struct Case {
        bool check_box;
        const char* size;
        const char* value;
        std::vector<const char*> lines;
        int width, state;  // of the piece drawn
    };
    // "4" is valid for the drawn button but not here, and "33" fails because the value must be a
    // single character. The widths tell the sizes apart: 24 and 40 for buttons, 12 and 18 for
    // check boxes.
    const Case cases[] = {
        {false, "Large", "2", {}, 40, 2},
        {false, "huge", "1", {"Error in size of button !"}, 24, 1},
        {false, "small", "4", {"Error in value of button !"}, 24, 1},
        {false, "", "33", {"Error in size of button !", "Error in value of button !"}, 24, 1},
        {true, "medium", "9", {"Error in size of check-button !", "Error in value of check-button !"}, 12, 1},
        {true, "LARGE", "3", {}, 18, 3},
        {true, "small", "", {"Error in value of check-button !"}, 12, 1},
        {true, "large", "4", {"Error in value of check-button !"}, 18, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + "/" + c.value);
        clear_to_color(DESK);
        move_text_to(0, 100);
        if (c.check_box) paint_check_box(c.size, c.value, 10, 10);
        else paint_picture_button(c.size, c.value, 10, 10);
        // Pictures start one column right of the x given: a 24-wide one covers columns 11 to 34,
        // so its middle is probed at 11 + 12 = 23.
        EXPECT_EQ(pixel_at(11 + c.width / 2, 16), state_fill[c.state - 1]);
        EXPECT_NE(pixel_at(10 + c.width, 11), DESK);     // the piece's last column
        EXPECT_NE(pixel_at(11 + c.width, 11), test_skin::rgb(30, 60, 220));
        const std::vector<Color> painted = pixels();
        clear_to_color(DESK);
        move_text_to(0, 100);
        // Writing the expected lines from the same start position gives the rows to compare. With
        // two reports this also fixes their order, size at 100 and value at 117.
        for (const char* line : c.lines) write_centered(line);
        EXPECT_EQ(text_y(), 100 + 17 * static_cast<int>(c.lines.size()));
        // Only the rows from 100 down are compared, since the piece itself was wiped from the
        // second window.
        for (int y = 100; y < 170; ++y)
            for (int x = 0; x < 240; ++x) ASSERT_EQ(painted[y * 240 + x], pixels()[y * 240 + x]) << x << "," << y;
    }
}

TEST_F(ButtonPainter, MissingPicturesAreDrawnAsTheStoreDrawsThem) {
    // An empty store: every lookup fails and the zero rectangle is drawn.
    clear_to_color(DESK);
    paint_picture_button("small", "1", 50, 50);
    paint_check_box("large", "2", 80, 50);
    // A missing picture writes no report line, unlike a bad size or value.
    EXPECT_EQ(text_y(), 0);
    test_skin::SkinBuilder skin;
    skin.add("other", 5, 5, 0x00FF00, 0x00FF00);
    // Makes "other" the last picture looked up before the check box asks for one the skin does not
    // have.
    find_picture("other");
    paint_check_box("small", "3", 100, 100);  // draws the picture of the last lookup
    // A point inside the 5 by 5 green picture drawn at (100, 100).
    EXPECT_EQ(pixel_at(103, 103), 0x00FF00u);
}

}  // namespace
}  // namespace diridodur
