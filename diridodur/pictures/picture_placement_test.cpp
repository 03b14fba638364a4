#include "diridodur/pictures/picture_placement.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "diridodur/graphics/line_style.h"
#include "diridodur/pictures/effects_test_support.h"
#include "diridodur/platform/raster/bitmap_internal.h"  // the expected pictures are made here
#include "diridodur/graphics/line_style_internal.h"  // the pen width the trail must ignore

namespace diridodur {
namespace {

using namespace effects_test;
using test_support::pixel_at;

constexpr Color WHITE = 0xFFFFFF;

class PicturePlacement : public EffectsTest {};

TEST_F(PicturePlacement, CentredPictureLandsOnTheCentreWithAndWithoutBuffer) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"plain", [] { draw_picture_centered("p"); }},
        {"buffered", [] { draw_picture_centered_buffered("p"); }},
    };
    for (const auto& [what, draw] : ways) {
        SCOPED_TRACE(what);
        open(640, 480);
        make_picture("p", 0, 0, 9, 9);
        draw();
        // Offset (316, 236): canvas (1, 1) on (317, 237), canvas (10, 10) on (326, 246).
        int drawn = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= 317 && x <= 326 && y >= 237 && y <= 246;
                const Color want = inside ? pattern(x - 316, y - 236) : 0;
                if (pixel_at(x, y) != want && drawn++ < 3) ADD_FAILURE() << "(" << x << ", " << y << ")";
            }
        EXPECT_EQ(drawn, 0);
    }
}

TEST_F(PicturePlacement, InPlaceDrawsCanvasColumnsAndRowsX1ToX2AtTheirOwnPoints) {
    make_picture("p", 5, 5, 14, 14);
    paint_pattern(1, 1, 30, 30);
    draw_picture_in_place("p");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x <= 14 && y >= 5 && y <= 14;
            ASSERT_EQ(pixel_at(x, y), inside ? pattern(x, y) : 0) << x << ", " << y;
        }
}

TEST_F(PicturePlacement, InPlaceLeavesPointsWithoutCanvasPixelAlone) {
    // x1 = y1 = 0: canvas column and row 0 do not exist; the surface keeps them.
    make_picture("p", 0, 0, 3, 3);
    clear_to_color(WHITE);
    draw_picture_in_place("p");
    EXPECT_EQ(pixel_at(0, 0), WHITE);
    EXPECT_EQ(pixel_at(0, 2), WHITE);
    EXPECT_EQ(pixel_at(2, 0), WHITE);
    EXPECT_EQ(pixel_at(1, 1), pattern(1, 1));
    EXPECT_EQ(pixel_at(3, 3), pattern(3, 3));
    EXPECT_EQ(pixel_at(4, 4), WHITE);
}

// The twelve tiles of a 100 x 100 picture (x2 - x1 = 99) on a 300 x 200 surface are
// draw_picture at tx = 1, 100, 199, 298 in the rows ty = 1, 100, 199, later tiles over
// the earlier ones' last column and row.
TEST_F(PicturePlacement, TwelveTilesOnThreeHundredByTwoHundredAsTwelveDraws) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"plain", [] { tile_picture("p"); }},
        {"buffered", [] { tile_picture_buffered("p"); }},
    };
    for (const auto& [what, tile] : ways) {
        SCOPED_TRACE(what);
        open(300, 200);
        make_picture("p", 0, 0, 99, 99);
        for (int ty : {1, 100, 199})
            for (int tx : {1, 100, 199, 298}) draw_picture("p", tx, ty);
        const platform::Bitmap expected = surface();
        clear_to_color(0);
        tile();
        EXPECT_EQ(differences(surface(), expected, what), 0);
        // Tile two's first column covers tile one's last; columns 0 and 1 are not tiled.
        EXPECT_EQ(pixel_at(101, 50), pattern(1, 49));
        EXPECT_EQ(pixel_at(100, 50), pattern(99, 49));
        EXPECT_EQ(pixel_at(1, 50), 0u);
    }
}

TEST_F(PicturePlacement, UnknownNameTilesNothingButCentresThePreviousPicture) {
    open(200, 100);
    make_picture("p", 0, 0, 9, 9);
    find_picture("p");
    tile_picture("nothing");
    tile_picture_buffered("nothing");
    EXPECT_EQ(differences(surface(), platform::make_bitmap(200, 100), "tiles"), 0);
    draw_picture_centered("p");
    const platform::Bitmap expected = surface();
    clear_to_color(0);
    draw_picture_centered("nothing");
    EXPECT_EQ(differences(surface(), expected, "centred"), 0);
}

TEST_F(PicturePlacement, TilingWithAStepBelowOneDrawsTheFirstTileOnly) {
    for (bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "plain");
        open(50, 40);
        make_picture("thin", 0, 0, 0, 4);  // one column: x2 - x1 = 0
        if (buffered) tile_picture_buffered("thin");
        else tile_picture("thin");
        platform::Bitmap expected = platform::make_bitmap(50, 40);
        for (int y = 2; y <= 6; ++y) expected.pixels[y * 50 + 2] = pattern(1, y - 1);
        EXPECT_EQ(differences(surface(), expected), 0);
    }
}

// Where each operation puts canvas pixel (1, 1) of a picture with rectangle
// (0, 0, 9, 9), and whether it leaves out the transparent colour there.
TEST_F(PicturePlacement, TransparentColourIsLeftOutByAllButTheBufferedTiling) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        int x, y;
        bool draws_key;
    };
    const Case cases[] = {
        {"tile_picture", [] { tile_picture("p"); }, 2, 2, false},
        {"tile_picture_buffered", [] { tile_picture_buffered("p"); }, 2, 2, true},
        {"draw_picture_buffered", [] { draw_picture_buffered("p", 20, 30); }, 21, 31, false},
        {"draw_picture_centered", [] { draw_picture_centered("p"); }, 57, 42, false},
        {"draw_picture_centered_buffered", [] { draw_picture_centered_buffered("p"); }, 57, 42, false},
        {"move_picture", [] { move_picture("p", 0, 0, 20, 30); }, 21, 31, false},
        {"draw_picture_offscreen",
         [] {
             begin_offscreen();
             draw_picture_offscreen("p", 20, 30);
             end_offscreen();
         },
         21, 31, false},
    };
    const Color key = make_color(1, 2, 3), grey = make_color(90, 90, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(120, 90);
        make_picture("p", 0, 0, 9, 9);
        set_canvas_pixel(1, 1, key);
        set_transparent_color(key);
        clear_to_color(grey);
        c.draw();
        EXPECT_EQ(pixel_at(c.x, c.y), c.draws_key ? key : grey);
        EXPECT_EQ(pixel_at(c.x + 1, c.y), pattern(2, 1));
    }
}

TEST_F(PicturePlacement, BufferedDrawEqualsDrawPictureWhereverItLands) {
    open(80, 60);
    make_picture("p", 3, 4, 22, 18);
    set_canvas_pixel(10, 10, make_color(7, 7, 7));
    for (bool keyed : {false, true}) {
        if (keyed) set_transparent_color(make_color(7, 7, 7));
        else transparency_off();
        for (auto [x, y] : std::vector<std::pair<int, int>>{
                 {10, 10}, {-8, -5}, {70, 50}, {-30, 20}, {20, 59}, {79, 0}, {-100, -100}, {500, 10}}) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y << (keyed ? " keyed" : ""));
            clear_to_color(WHITE);
            draw_picture("p", x, y);
            const platform::Bitmap expected = surface();
            clear_to_color(WHITE);
            draw_picture_buffered("p", x, y);
            EXPECT_EQ(differences(surface(), expected), 0);
        }
    }
}

// A picture with w = h = 20 (21 x 21 points) drawn at (40, 30) covers columns 41 .. 61
// and rows 31 .. 51. Moved by (dx, dy), whatever the line width: the points of the old
// area the new one does not cover are black, the new area shows the picture, and every
// other point of the white surface stays white. The trail alone blackens the same
// points and draws nothing else.
TEST_F(PicturePlacement, TrailAndMoveLeaveNothingOfTheOldPictureAndTouchNothingElse) {
    constexpr int X = 40, Y = 30, W = 20, H = 20, SW = 130, SH = 110;
    const struct {
        int dx, dy;
    } moves[] = {{5, 0},  {-5, 0}, {0, 4},  {0, -4}, {1, 0},  {0, -1},  {3, 2},
                 {-3, -2}, {4, -6}, {-6, 4}, {30, 0}, {0, -25}, {0, 0}};
    for (const int width : {1, 2, 5}) {
        for (const auto& m : moves) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", dx " << m.dx << ", dy " << m.dy);
            const int nx = X + m.dx, ny = Y + m.dy;
            auto in_area = [](int x, int y, int ax, int ay) {
                return x >= ax + 1 && x <= ax + W + 1 && y >= ay + 1 && y <= ay + H + 1;
            };
            auto in_old = [&](int x, int y) { return in_area(x, y, X, Y); };
            auto in_new = [&](int x, int y) { return in_area(x, y, nx, ny); };
            platform::Bitmap trail = platform::make_bitmap(SW, SH), moved = platform::make_bitmap(SW, SH);
            for (int y = 0; y < SH; ++y)
                for (int x = 0; x < SW; ++x) {
                    const Color outside_new = in_old(x, y) ? 0 : WHITE;
                    trail.pixels[y * SW + x] = in_new(x, y) ? WHITE : outside_new;
                    moved.pixels[y * SW + x] = in_new(x, y) ? pattern(x - nx, y - ny) : outside_new;
                }
            for (const bool move : {false, true}) {
                open(SW, SH);
                make_picture("p", 0, 0, W, H);
                clear_to_color(WHITE);
                set_line_style(1, 1, width);
                if (move) {
                    draw_picture("p", X, Y);
                    move_picture("p", X, Y, nx, ny);
                } else {
                    // Over a white surface the old picture's points are white too.
                    erase_picture_trail("p", X, Y, m.dx, m.dy);
                }
                EXPECT_EQ(differences(surface(), move ? moved : trail, move ? "move" : "trail"), 0);
                EXPECT_EQ(line_width(), width);
            }
        }
    }
}

}  // namespace
}  // namespace diridodur
