/*
 * Feeds chooser answers to the parser and compares the whole effect on the record: what must be
 * set, what must be cleared and what must stay. Accepted answers start from a record with contrary
 * values, refused ones from a record with known contents, so a field wrongly skipped or wrongly
 * written shows.
 */
#include "diridodur/platform/system/font_chooser_answer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace diridodur::platform {
namespace {

// The sizes cover rounding both ways of a whole pixel: 8 points are 10.67 and give 11, 10.5 give
// exactly 14. "Book" matches no weight word and stays at 400; "ExtraLight" must give 200 though it
// also contains "light".
TEST(FontChooserAnswer, FaceSizeInPixelsBoldAndItalic) {
    const struct {
        const char* answer;
        const char* face;
        std::int32_t height, weight;
        std::uint8_t italic;
    } cases[] = {
        {"DejaVu Serif|Bold Italic|20\n", "DejaVu Serif", -27, 700, 1},
        {"DejaVu Sans|Book|12", "DejaVu Sans", -16, 400, 0},
        {"DejaVu Sans|Condensed Bold Oblique|9", "DejaVu Sans", -12, 700, 1},
        {"Noto Sans|SemiBold|10.5", "Noto Sans", -14, 600, 0},
        {"Noto Sans|ExtraLight Italic|72", "Noto Sans", -96, 200, 1},
        {"Noto Sans|Black|8", "Noto Sans", -11, 900, 0},
        {"Caf\xC3\xA9 Sans|Regular|12", "Caf\xE9 Sans", -16, 400, 0},  // UTF-8 face as cp1252
        {"An Extremely Long Font Family Name Indeed|Medium|12", "An Extremely Long Font Family N", -16, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        LogFont lf;
        lf.escapement = lf.orientation = 900;
        lf.underline = lf.strike_out = 1;
        lf.char_set = GREEK_CHARSET;
        ASSERT_TRUE(font_from_chooser_answer(c.answer, lf));
        EXPECT_STREQ(lf.face_name, c.face);
        EXPECT_EQ(lf.height, c.height);
        EXPECT_EQ(lf.weight, c.weight);
        EXPECT_EQ(lf.italic, c.italic);
        EXPECT_EQ(lf.escapement, 0);
        EXPECT_EQ(lf.orientation, 0);
        EXPECT_EQ(lf.underline, 0);
        EXPECT_EQ(lf.strike_out, 0);
        EXPECT_EQ(lf.char_set, GREEK_CHARSET);  // the chooser does not pick a character set
    }
}

TEST(FontChooserAnswer, AnythingElseLeavesTheRecordAlone) {
    // Covers missing bars, an empty family or size, sizes just outside the range, a sign, a unit
    // and a second line, besides the faces that cannot be converted.
    const char* refused[] = {
        "", "\n", "DejaVu Sans 12", "DejaVu Sans|Bold", "|Bold|12", "DejaVu Sans|Bold|", "DejaVu Sans|Bold|0",
        "DejaVu Sans|Bold|1001", "DejaVu Sans|Bold|-3", "DejaVu Sans|Bold|12pt", "DejaVu Sans|Bold|12\nmore|x|3",
        "\xE4\xB8\xAD\xE6\x96\x87|Regular|12",  // not a cp1252 text
        "Bad\xC3|Regular|12",                   // cut UTF-8
    };
    for (const char* answer : refused) {
        SCOPED_TRACE(answer);
        LogFont lf;
        std::strcpy(lf.face_name, "Before");
        lf.height = 16;
        EXPECT_FALSE(font_from_chooser_answer(answer, lf));
        EXPECT_STREQ(lf.face_name, "Before");
        EXPECT_EQ(lf.height, 16);
    }
}

}  // namespace
}  // namespace diridodur::platform
