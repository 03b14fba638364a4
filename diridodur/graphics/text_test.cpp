/*
 * Checks text drawing, fonts and the text position on a headless window of 200 by 300 pixels,
 * opened afresh for each test. Results are read back as window pixels, as the text position, or
 * from the font record that create_font and choose_font fill. Many expected numbers rest on the
 * default 16-pixel cell and on a written line moving down by the text height plus one.
 */
#include "diridodur/graphics/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/drawing_internal.h"  // the shared background colour the back colour sets
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text_internal.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

constexpr Color WHITE = 0xFFFFFF;
constexpr Color RED = 0x0000FF;

class Text : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("text", 200, 300, 0));
    }
    // The ink's bounding box: columns and rows holding colour c.
    static bool ink_box(Color c, int& left, int& top, int& right, int& bottom) {
        // The box starts inside out, so the first matching pixel sets all four sides. With no
        // match left stays above right and the result is false.
        left = top = INT_MAX, right = bottom = INT_MIN;
        const platform::Bitmap& b = hl::window_pixels();
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.pixels[y * b.width + x] == c)
                    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        return left <= right;
    }
};

TEST_F(Text, DefaultFontHasASixteenPixelCell) {
    EXPECT_EQ(text_height("A"), 16);
    EXPECT_EQ(text_width(""), 0);
    EXPECT_EQ(text_height(""), 0);
    // Widths simply add up, with no kerning between the two letters; centring and caption offsets
    // can rely on the sum.
    EXPECT_EQ(text_width("AB"), text_width("A") + text_width("B"));
}

TEST_F(Text, WriteLineMovesDownByTheTextHeightPlusOne) {
    write_line("one");
    // 16 for the cell plus 1: the position goes 0, 17, 34.
    EXPECT_EQ(text_y(), 17);
    write_line("two");
    EXPECT_EQ(text_x(), 0);
    EXPECT_EQ(text_y(), 34);
    int l, t, r, b;
    ASSERT_TRUE(ink_box(WHITE, l, t, r, b));
    EXPECT_GE(t, 0);
    EXPECT_LT(b, 34);
    EXPECT_GT(b, 17);  // the second line is below the first
}

TEST_F(Text, WriteCenteredStartsAtHalfTheSurfaceMinusHalfTheText) {
    const std::string s = "Centred text";
    move_text_to(33, 40);
    write_centered(s);
    EXPECT_EQ(text_x(), 33);  // x neither used nor changed
    EXPECT_EQ(text_y(), 40 + 16 + 1);
    // A copy, because the window is cleared and drawn again before the two pictures are compared.
    const std::vector<Color> centred = hl::window_pixels().pixels;
    clear_screen();
    // The halves are divided separately, 100 minus half the width, so an odd text width rounds the
    // same way as in write_centered.
    draw_text(200 / 2 - text_width(s) / 2, 40, s);
    EXPECT_EQ(hl::window_pixels().pixels, centred);
    // After clearing, the next centred line goes to the top.
    clear_screen();
    write_centered("top");
    int l, t, r, b;
    ASSERT_TRUE(ink_box(WHITE, l, t, r, b));
    EXPECT_LT(t, 16);
}

TEST_F(Text, BackgroundModesTransparentLeavesOpaqueFillsTheCell) {
    clear_to_color(RED);
    set_back_color(make_color(0, 0, 0));
    draw_text(10, 10, "Hi");  // transparent after open
    // The last column and last row of the text's cell, where no ink falls: transparent mode must
    // leave the red there.
    EXPECT_EQ(pixel_at(10 + text_width("Hi") - 1, 10 + 15), RED);
    set_back_mode("opaque");
    EXPECT_EQ(get_back_mode(), 2);
    draw_text(10, 50, "Hi");
    const int w = text_width("Hi");
    for (int y = 50; y < 66; ++y)
        for (int x = 10; x < 10 + w; ++x) ASSERT_TRUE(pixel_at(x, y) == 0 || pixel_at(x, y) == WHITE) << x << "," << y;
    // The first column past the cell, which the opaque fill must not reach.
    EXPECT_EQ(pixel_at(10 + w, 50), RED);
    set_back_mode("sideways");  // unknown words leave the mode alone
    EXPECT_EQ(get_back_mode(), 2);
    set_back_mode("Transparent");
    EXPECT_EQ(get_back_mode(), 1);
}

TEST_F(Text, BackColourIsReadFromThePlatformAndRecorded) {
    set_back_color(make_color(9, 8, 7));
    // Spoiling the record first shows that get_back_color does not answer from it, and that the
    // call writes the record again.
    set_background_color_record(0);
    EXPECT_EQ(get_back_color(), make_color(9, 8, 7));
    EXPECT_EQ(background_color_record(), make_color(9, 8, 7));
}

TEST_F(Text, CreateFontFillsTheRecord) {
    struct Case {
        const char* face;
        const char* charset;
        std::int32_t italic;
        const char* stored_face;
        std::uint8_t stored_charset;
        std::uint8_t stored_italic;
    };
    // Only an italic of exactly 1 counts, so 2 is stored as 0. Charset words match in any case,
    // and the empty word is stored as 1, like "Latin". "arial" comes back in capitals, while the
    // other faces keep their spelling.
    const Case cases[] = {
        {"arial", "Latin", 1, "ARIAL", 1, 1},
        {"Times New Roman", "greek", 2, "Times New Roman", 161, 0},
        {"DejaVu Serif", "RUSSIAN", 0, "DejaVu Serif", 204, 0},
        {"DejaVu Sans", "arabic", 1, "DejaVu Sans", 178, 1},
        {"DejaVu Sans", "Ansi", 0, "DejaVu Sans", 0, 0},
        {"DejaVu Sans", "symbol", 0, "DejaVu Sans", 2, 0},
        {"DejaVu Sans", "", 0, "DejaVu Sans", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        create_font(c.face, c.charset, 20, 700, c.italic, 0);
        EXPECT_STREQ(font_record().face_name, c.stored_face);
        EXPECT_EQ(font_record().char_set, c.stored_charset);
        EXPECT_EQ(font_record().italic, c.stored_italic);
        EXPECT_EQ(font_record().height, 20);
        EXPECT_EQ(font_record().weight, 700);
        EXPECT_EQ(text_height("A"), 20);
    }
    create_font("X", "", 10, 400, 0, 900);
    // The one angle argument goes into both fields.
    EXPECT_EQ(font_record().escapement, 900);
    EXPECT_EQ(font_record().orientation, 900);
}

TEST_F(Text, LongFaceNamesAreCutTo31Characters) {
    const std::string face(40, 'F');
    create_font(face, "", 0, 0, 0, 0);
    EXPECT_EQ(std::strlen(font_record().face_name), 31u);
    EXPECT_EQ(text_height("A"), 16);  // an unknown face still gives a font
}

TEST_F(Text, ChooseFontTakesTheAnswerOrKeepsTheRecordAndWritesTheName) {
    platform::LogFont picked{};
    std::strcpy(picked.face_name, "DejaVu Serif");
    picked.height = 24;
    hl::answer_font_dialog(picked);
    choose_font();
    EXPECT_STREQ(font_record().face_name, "DejaVu Serif");
    EXPECT_EQ(text_height("A"), 24);
    // The line is written in the font just picked: 24 plus 1 gives 25.
    EXPECT_EQ(text_y(), 25);  // the name was written as a centred line
    // No answer leaves the record alone, yet the name is still written, in the same 24-pixel font:
    // 25 + 25 = 50.
    hl::answer_font_dialog(std::nullopt);
    choose_font();
    EXPECT_STREQ(font_record().face_name, "DejaVu Serif");
    EXPECT_EQ(text_y(), 50);
}

TEST_F(Text, IntToTextIsPlainDecimal) {
    EXPECT_EQ(int_to_text(0), "0");
    EXPECT_EQ(int_to_text(-5), "-5");
    EXPECT_EQ(int_to_text(255), "255");
    // INT_MIN has no positive counterpart in 32 bits, so a conversion that negates first would
    // overflow here.
    EXPECT_EQ(int_to_text(INT_MIN), "-2147483648");
    EXPECT_EQ(int_to_text(INT_MAX), "2147483647");
}

TEST_F(Text, ExtremeTextsAndPositionsAreHarmless) {
    const std::string long_text(100000, 'W');
    EXPECT_GT(text_width(long_text), 100000);
    draw_text(INT_MIN, INT_MIN, long_text);
    draw_text(INT_MAX, INT_MAX, "x");
    move_text_to(0, INT_MAX);
    write_line("x");
    // Adding the line height to INT_MAX would overflow; the position is expected to stay at the
    // limit, not wrap to a negative row.
    EXPECT_EQ(text_y(), INT_MAX);
    set_window_title("renamed");
}

}  // namespace
}  // namespace diridodur
