#include "diridodur/objects/text_widgets.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/line_style_internal.h"  // the pen width a painter leaves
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

const Color BAR_RED = make_color(255, 0, 0);
const Color FRAME = make_color(44, 0, 255);
const Color CAPTION_BACK = make_color(208, 219, 241);
const Color DESK = make_color(20, 40, 90);

class TextWidgets : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("text widgets", 240, 200, 0));
        clear_screen();
        reset_objects(1);
        clear_to_color(DESK);
    }
    static const std::vector<Color>& pixels() { return hl::window_pixels().pixels; }
};

TEST_F(TextWidgets, TextBoxAndComment) {
    paint_text_box("typed text", 20, 20, 200, 0);
    paint_text_box("a text longer than its box", 20, 70, 120, 500);
    set_text_color(make_color(255, 255, 0));
    paint_comment("A comment", 20, 120);
    set_text_color(make_color(255, 255, 255));
    paint_comment("", 20, 150);
    EXPECT_EQ(line_width(), 1);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "text_box_and_comment"));
}

TEST_F(TextWidgets, TextBoxHeightFollowsTheFontNotY2) {
    paint_text_box("same", 20, 20, 200, 21);
    const std::vector<Color> low = pixels();
    clear_to_color(DESK);
    paint_text_box("same", 20, 20, 200, -5000);
    EXPECT_EQ(pixels(), low);
    // Pen 4: the frame spills 2 pixels past the rectangle 20..200 x 20..44.
    EXPECT_EQ(pixel_at(18, 30), FRAME);
    EXPECT_EQ(pixel_at(17, 30), DESK);
    EXPECT_EQ(pixel_at(100, 45), FRAME);
    EXPECT_EQ(pixel_at(100, 46), DESK);
    EXPECT_EQ(pixel_at(100, 30), 0u);
}

TEST_F(TextWidgets, ProgressBars) {
    const char* values[] = {"0", "4", "50", "150", "abc"};
    set_line_style(0, 0, 3);  // whatever the line style was, the bar leaves it at 1
    for (int i = 0; i < 5; ++i) paint_progress_bar(values[i], 10, 10 + i * 36, 110, 0);
    EXPECT_EQ(line_width(), 1);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "progress_bars"));
}

// The bar fills x1 + 4 .. r, r = x1 + (x2 - x1) * p div 100 - 4, when r > x1 + 4.
TEST_F(TextWidgets, ProgressBarFillColumns) {
    struct Case {
        const char* value;
        std::int32_t x1, x2;
        std::optional<std::int32_t> last;  // last red column, none when no bar
    };
    const Case cases[] = {
        {"50", 10, 210, 106}, {"4", 10, 110, std::nullopt}, {"8", 10, 110, std::nullopt}, {"9", 10, 110, 15}, {"10", 10, 110, 16},
        {"150", 10, 110, 156}, {"abc", 10, 110, std::nullopt}, {"0", 10, 110, std::nullopt}, {"-20", 10, 110, std::nullopt},
        {"$64", 10, 110, 106}, {" 100", 10, 110, 106}, {"100 ", 10, 110, std::nullopt},
    };
    const int row = 10 + 3 + 8;  // inside the bar
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        clear_to_color(DESK);
        paint_progress_bar(c.value, c.x1, 10, c.x2, 0);
        int first_red = -1, last_red = -1;
        for (int x = 0; x < 240; ++x)
            if (pixel_at(x, row) == BAR_RED) {
                if (first_red < 0) first_red = x;
                last_red = x;
            }
        if (c.last) {
            EXPECT_EQ(first_red, c.x1 + 4);
            EXPECT_EQ(last_red, *c.last);
            EXPECT_EQ(pixel_at(first_red, 10 + 3), BAR_RED);  // rows y1 + 3 ..
            EXPECT_EQ(pixel_at(first_red, 10 + 4 + 16), BAR_RED);  // .. y1 + 4 + th("A")
            EXPECT_NE(pixel_at(first_red + 1, 10 + 2), BAR_RED);
        } else {
            EXPECT_EQ(first_red, -1);
        }
    }
}

TEST_F(TextWidgets, ProgressBarLabelIsCentredFourPixelsRight) {
    for (const char* value : {"50", "abc", ""}) {
        SCOPED_TRACE(value);
        const std::string label = std::string(value) + "%";
        clear_to_color(DESK);
        set_line_style(0, 0, 1);
        paint_progress_bar(value, 10, 10, 210, 0);
        const std::vector<Color> painted = pixels();
        clear_to_color(DESK);
        paint_text_box("", 10, 10, 210, 0);  // the same box without a label
        draw_text(10 + 4 + (200 - text_width(label)) / 2, 14, label);
        // The bar, when there is one, is checked by ProgressBarFillColumns; compare the
        // label rows wherever the bar did not paint.
        for (int y = 14; y < 30; ++y)
            for (int x = 0; x < 240; ++x) {
                const Color p = painted[y * 240 + x];
                if (p != BAR_RED) {
                    ASSERT_EQ(p, pixels()[y * 240 + x]) << x << "," << y;
                }
            }
    }
}

TEST_F(TextWidgets, IconPictureCentredOverItsCaptionBand) {
    test_skin::SkinBuilder skin;
    skin.add("folder", 33, 21, test_skin::rgb(240, 180, 40), test_skin::rgb(120, 80, 0));  // SIZEX 32, SIZEY 20
    ASSERT_EQ(text_width(" Files "), 46);
    set_text_color(make_color(255, 0, 255));
    paint_icon("folder", "Files", 20, 30);
    EXPECT_EQ(get_text_color(), make_color(255, 255, 255));
    // Picture drawn at x + (46 - 32) div 2 = 27: its first pixel lands on (28, 31).
    EXPECT_EQ(pixel_at(28, 31), test_skin::rgb(120, 80, 0));
    EXPECT_EQ(pixel_at(27, 31), DESK);
    EXPECT_EQ(pixel_at(60, 51), test_skin::rgb(120, 80, 0));
    EXPECT_EQ(pixel_at(61, 51), DESK);
    // The band starts 25 pixels below y, spans x .. x + 46 and th("A") rows.
    EXPECT_EQ(pixel_at(20, 55), CAPTION_BACK);
    EXPECT_EQ(pixel_at(20, 54), DESK);
    EXPECT_EQ(pixel_at(66, 55), CAPTION_BACK);
    EXPECT_EQ(pixel_at(67, 60), DESK);
    EXPECT_EQ(pixel_at(20, 71), CAPTION_BACK);
    EXPECT_EQ(pixel_at(21, 72), DESK);
    int black = 0;
    for (int y = 55; y < 71; ++y)
        for (int x = 21; x < 66; ++x) black += pixel_at(x, y) == 0;
    EXPECT_GT(black, 20);  // the caption in black
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "icon"));
}

TEST_F(TextWidgets, IconWiderThanItsBandAndMissingPictures) {
    test_skin::SkinBuilder skin;
    skin.add("wide", 81, 11, test_skin::rgb(0, 200, 0), test_skin::rgb(0, 100, 0));  // SIZEX 80
    paint_icon("wide", "", 100, 30);  // band "  " is narrower: the picture starts left of x
    const std::int32_t offset = (text_width("  ") - 80) / 2;
    EXPECT_EQ(pixel_at(100 + offset + 1, 31), test_skin::rgb(0, 100, 0));
    EXPECT_EQ(pixel_at(100 + offset, 31), DESK);
    // A picture the store does not hold: the store's answer for it, no report.
    paint_icon("absent", "Gone", 10, 150);
    EXPECT_EQ(text_y(), 0);
}

TEST_F(TextWidgets, HugeTextsAndFarCoordinates) {
    const std::string huge(10000, '9');
    paint_text_box(huge, -2000000000, -2000000000, 2000000000, 2000000000);
    paint_progress_bar(huge, 2000000000, 0, -2000000000, 0);
    paint_progress_bar("2147483647", -2000000000, 5, 2000000000, 0);
    paint_comment(huge, 5, 5);
    paint_icon(huge, huge, 2000000000, -2000000000);
    EXPECT_EQ(line_width(), 1);
    EXPECT_EQ(get_text_color(), make_color(255, 255, 255));
}

}  // namespace
}  // namespace diridodur
