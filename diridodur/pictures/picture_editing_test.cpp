#include "diridodur/pictures/picture_editing.h"

#include <cmath>
#include <vector>

#include "diridodur/pictures/effects_test_support.h"

namespace diridodur {
namespace {

using namespace effects_test;

class PictureEditing : public EffectsTest {};

// A 2 x 2 picture of one colour at canvas (1, 1) .. (2, 2), with a guard pixel beside it.
TEST_F(PictureEditing, ChannelScalingClampsAndRoundsHalvesToEven) {
    struct Case {
        const char* channel;
        double percent;
        std::int32_t r, g, b;
    };
    const Case cases[] = {
        {"RED", 50, 100, 100, 51},   {"ALL", 50, 100, 50, 26},  // 25.5 gives 26
        {"all", 200, 255, 200, 102}, {"ALL", 0, 0, 0, 0},      {"green", -30, 200, 0, 51},
        {"BLUE", 150, 200, 100, 76},  // 76.5 gives 76
        {"GREEN", 2.5, 200, 2, 51},   // 2.5 gives 2
        {"alpha", 50, 200, 100, 51},  {"RED ", 50, 200, 100, 51},
        // No number to scale by: the channel becomes 0; an endless factor saturates.
        {"RED", std::nan(""), 0, 100, 51}, {"ALL", -std::nan(""), 0, 0, 0},
        {"ALL", HUGE_VAL, 255, 255, 255},  {"BLUE", -HUGE_VAL, 200, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.percent);
        clear_pictures();
        register_picture("p", 0, 0, 2, 2);
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 2; ++y) set_canvas_pixel(x, y, make_color(200, 100, 51));
        adjust_channels("p", c.channel, c.percent);
        for (int x = 1; x <= 2; ++x)
            for (int y = 1; y <= 2; ++y) EXPECT_EQ(get_canvas_pixel(x, y), make_color(c.r, c.g, c.b));
        EXPECT_EQ(get_canvas_pixel(3, 1), make_color(200, 100, 51));
    }
}

TEST_F(PictureEditing, ReplaceChangesExactlyTheOldColour) {
    const Color magenta = make_color(255, 0, 255), near = make_color(255, 0, 254);
    register_picture("p", 0, 0, 3, 1);
    set_canvas_pixel(1, 1, magenta);
    set_canvas_pixel(2, 1, near);
    set_canvas_pixel(3, 1, magenta);
    set_canvas_pixel(4, 1, magenta);  // outside the drawn area
    replace_color("p", magenta, magenta);
    EXPECT_EQ(get_canvas_pixel(1, 1), magenta);
    replace_color("p", magenta, 0);
    EXPECT_EQ(get_canvas_pixel(1, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(2, 1), near);
    EXPECT_EQ(get_canvas_pixel(3, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(4, 1), magenta);
}

// The canvas around a picture with current rectangle (0, 0, 4, 2) after a flip, as
// pattern positions: columns 1..5, rows 1..3 (plus the column and row beyond).
TEST_F(PictureEditing, MirrorsLeaveTheLastColumnAndRowWhereTheyAre) {
    struct Case {
        const char* mode;
        std::vector<std::vector<int>> source_column;  // per row 1..4, the column now shown at 1..6
        std::vector<int> source_row;                  // per row 1..4 (columns 1..4), the row now shown
    };
    const Case cases[] = {
        {"HORIZONTALY", {{4, 3, 2, 1, 5, 6}, {4, 3, 2, 1, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, 4}},
        {"verticaly", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, {2, 1, 3, 4}},
        {"mirror", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clear_pictures();
        make_picture("p", 0, 0, 4, 2);
        flip_picture("p", c.mode);
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 6; ++x) {
                const int sx = c.source_column[y - 1][x - 1];
                const int sy = x <= 4 ? c.source_row[y - 1] : y;
                EXPECT_EQ(get_canvas_pixel(x, y), pattern(sx, sy)) << x << ", " << y;
            }
    }
}

TEST_F(PictureEditing, OddWidthKeepsTheMiddleColumn) {
    make_picture("p", 0, 0, 3, 1);  // columns 1..3 mirror, column 4 stays
    flip_picture("p", "HORIZONTALY");
    EXPECT_EQ(get_canvas_pixel(1, 1), pattern(3, 1));
    EXPECT_EQ(get_canvas_pixel(2, 1), pattern(2, 1));
    EXPECT_EQ(get_canvas_pixel(3, 1), pattern(1, 1));
    EXPECT_EQ(get_canvas_pixel(4, 1), pattern(4, 1));
}

TEST_F(PictureEditing, MirrorPartnersOutsideTheCanvasReadAsBlack) {
    // Current rectangle (-2, 0, 2, 1): columns -1 .. 2 mirror in row 1; canvas columns
    // 1 and 2 take the black of columns 0 and -1.
    register_picture("p", -2, 0, 3, 2);
    paint_pattern(1, 1, 4, 3);
    flip_picture("p", "HORIZONTALY");
    EXPECT_EQ(get_canvas_pixel(1, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(2, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(3, 1), pattern(3, 1));
    EXPECT_EQ(get_canvas_pixel(1, 2), pattern(1, 2));
}

// Rows mirror in pairs around the middle; a partner row outside the canvas (above row 1
// or below row 1224) reads as black and takes no pixel.
TEST_F(PictureEditing, VerticalMirrorPartlyOffTheCanvas) {
    const struct {
        std::int32_t y1, y2;                      // current rectangle (0, y1, 1, y2): column 1 mirrors
        std::vector<std::pair<int, bool>> rows;  // a row of column 1, and whether it turns black
    } cases[] = {
        {-2, 2, {{1, true}, {2, true}, {3, false}}},                   // rows -1 .. 2: 1 <-> 0, 2 <-> -1
        {1221, 1226, {{1222, true}, {1223, true}, {1224, false}}},  // 1222 <-> 1226, 1223 <-> 1225
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y1);
        clear_pictures();
        register_picture("p", 0, c.y1, 2, c.y2 + 1);
        paint_pattern(1, std::max(1, c.y1), 2, std::min(CANVAS_HEIGHT, c.y2 + 1));
        flip_picture("p", "VERTICALY");
        for (const auto& [row, black] : c.rows) {
            EXPECT_EQ(get_canvas_pixel(1, row), black ? 0u : pattern(1, row)) << row;
            EXPECT_EQ(get_canvas_pixel(2, row), pattern(2, row)) << row;  // column x2 + 1 stays
        }
    }
}

TEST_F(PictureEditing, NegativeTwiceRestoresThePicture) {
    make_picture("p", 0, 0, 4, 2);
    set_canvas_pixel(2, 2, 0xAB000000u | make_color(10, 20, 30));  // a top byte is dropped
    flip_picture("p", "color");
    EXPECT_EQ(get_canvas_pixel(1, 1), make_color(255 - red_of(pattern(1, 1)), 255 - green_of(pattern(1, 1)),
                                                 255 - blue_of(pattern(1, 1))));
    EXPECT_EQ(get_canvas_pixel(2, 2), make_color(245, 235, 225));
    EXPECT_EQ(get_canvas_pixel(5, 3), ~pattern(5, 3) & 0xFFFFFF);  // the whole drawn area
    EXPECT_EQ(get_canvas_pixel(6, 3), pattern(6, 3));
    flip_picture("p", "COLOR");
    EXPECT_EQ(get_canvas_pixel(1, 1), pattern(1, 1));
    EXPECT_EQ(get_canvas_pixel(5, 3), pattern(5, 3));
    EXPECT_EQ(get_canvas_pixel(2, 2), make_color(10, 20, 30));
}

TEST_F(PictureEditing, DeletingTheLastPictureFreesItsSlotForTheNext) {
    make_picture("a", 0, 0, 4, 4);
    make_picture("b", 10, 0, 14, 4);
    delete_picture("B");
    EXPECT_EQ(find_picture("b"), 0);
    EXPECT_EQ(get_canvas_pixel(11, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(15, 5), 0u);
    EXPECT_EQ(get_canvas_pixel(16, 5), pattern(16, 5));
    register_picture("c", 20, 0, 25, 5);
    EXPECT_EQ(find_picture("c"), 2);
    EXPECT_EQ(find_picture("a"), 1);
}

TEST_F(PictureEditing, DeletingAnEarlierPictureMovesTheLaterOnesDown) {
    make_picture("a", 0, 0, 4, 4);
    make_picture("b", 10, 0, 14, 4);
    make_picture("c", 20, 0, 24, 4);
    delete_picture("a");
    EXPECT_EQ(find_picture("a"), 0);
    EXPECT_EQ(find_picture("b"), 1);
    EXPECT_EQ(current_picture_rect().x1, 10);
    EXPECT_EQ(find_picture("c"), 2);
    EXPECT_EQ(current_picture_rect().x1, 20);
    register_picture("d", 30, 0, 35, 5);
    EXPECT_EQ(find_picture("d"), 3);
    EXPECT_EQ(get_canvas_pixel(11, 1), pattern(11, 1));
}

TEST_F(PictureEditing, DeletingAnUnknownNameBlackensThePreviousPictureAndKeepsTheTable) {
    make_picture("a", 0, 0, 4, 4);
    make_picture("b", 10, 0, 14, 4);
    find_picture("a");
    delete_picture("nothing");
    EXPECT_EQ(get_canvas_pixel(1, 1), 0u);
    EXPECT_EQ(find_picture("a"), 1);
    EXPECT_EQ(find_picture("b"), 2);
}

}  // namespace
}  // namespace diridodur
