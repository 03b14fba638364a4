/*
 * Draws with a single marker colour on fresh black bitmaps and reads the pixels back to check the
 * raster functions. Most tests compare single pixels, ink counts or the extent of a column with
 * values worked out by hand. Two others compare two drawings of the same shape: a clipped line
 * with an unclipped one, and a one-pass column fill with separate strokes. Several also pass the
 * extremes of the 32-bit range, where plain int sums and differences would overflow.
 */
#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/raster/bitmap_internal.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace diridodur::platform {
namespace {

constexpr Color INK = 0xABCDEF;

// The bounds test comes first and short-circuits, so a pixel off the bitmap counts as bare instead
// of indexing past the vector.
bool inked(const Bitmap& b, int x, int y) { return contains(b, x, y) && b.pixels[y * b.width + x] == INK; }

int count_ink(const Bitmap& b) {
    int n = 0;
    for (Color c : b.pixels) n += c == INK;
    return n;
}

// Rows of column x that carry ink, as [first, last]; false when none.
bool inked_rows(const Bitmap& b, int x, int& first, int& last) {
    // The limits start crossed, so a column without ink leaves first above last and the final
    // comparison returns false.
    first = INT_MAX, last = INT_MIN;
    for (int y = 0; y < b.height; ++y)
        if (inked(b, x, y)) first = std::min(first, y), last = std::max(last, y);
    return first <= last;
}

TEST(BitmapMake, RefusesBadSidesAndStartsBlack) {
    EXPECT_TRUE(make_bitmap(-1, 10).pixels.empty());
    EXPECT_TRUE(make_bitmap(10, 0).pixels.empty());
    // A side equal to the limit is still allowed; one more is the smallest value refused for size.
    EXPECT_TRUE(make_bitmap(MAX_BITMAP_SIDE + 1, 1).pixels.empty());
    Bitmap b = make_bitmap(3, 2);
    ASSERT_EQ(b.pixels.size(), 6u);
    for (Color c : b.pixels) EXPECT_EQ(c, 0u);
}

struct ThinCase {
    int x1, y1, x2, y2;
};

TEST(BitmapThinLine, DrawsStartLeavesOutEndOnePixelPerStep) {
    const ThinCase cases[] = {
        {5, 5, 20, 5}, {20, 5, 5, 5},    // horizontal, both directions
        {7, 3, 7, 25}, {7, 25, 7, 3},    // vertical
        {2, 2, 22, 22}, {22, 2, 2, 22},  // diagonals
        {1, 4, 29, 11}, {29, 11, 1, 4},  // shallow
        {3, 1, 9, 28},                   // steep
    };
    for (const ThinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        Bitmap b = make_bitmap(32, 32);
        stroke_line(b, c.x1, c.y1, c.x2, c.y2, 1, INK);
        EXPECT_TRUE(inked(b, c.x1, c.y1));
        EXPECT_FALSE(inked(b, c.x2, c.y2));
        // A thin line puts one pixel at each step of its longer axis and leaves out the last:
        // (1,4) to (29,11) spans 28 columns and 7 rows, so 28 pixels. The bitmap is large enough
        // that none of the cases is clipped, which would lower the count.
        EXPECT_EQ(count_ink(b), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
    }
}

TEST(BitmapThinLine, ZeroLengthAndWidthZeroAreOnePixelRules) {
    Bitmap b = make_bitmap(8, 8);
    stroke_line(b, 4, 4, 4, 4, 1, INK);
    // Start and end are the same pixel and the end is left out, so nothing is drawn.
    EXPECT_EQ(count_ink(b), 0);
    stroke_line(b, 1, 1, 5, 1, 0, INK);  // width 0 is a one-pixel line
    // Columns 1 to 4 get ink and column 5, the end, does not. The count relies on the stroke
    // before it having drawn nothing.
    EXPECT_EQ(count_ink(b), 4);
}

// A line clipped by the bitmap edge must put exactly the pixels the unclipped line
// puts there: draw it on a large bitmap and on a small window into the same plane.
TEST(BitmapThinLine, ClippingMatchesTheUnclippedLine) {
    // The fixed seed makes a failing line come up again on the next run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-60, 120);
    for (int i = 0; i < 400; ++i) {
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        Bitmap big = make_bitmap(300, 300), small = make_bitmap(40, 30);
        // Shifted by 100, the coordinates run from 40 to 220 and fit the large bitmap, so this
        // line is never clipped. Pixel (x, y) of the small bitmap then matches (x + 100, y + 100)
        // here.
        stroke_line(big, x1 + 100, y1 + 100, x2 + 100, y2 + 100, 1, INK);
        stroke_line(small, x1, y1, x2, y2, 1, INK);
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x)
                ASSERT_EQ(inked(small, x, y), inked(big, x + 100, y + 100))
                    << "line " << x1 << "," << y1 << " -> " << x2 << "," << y2 << " at " << x << "," << y;
    }
}

TEST(BitmapThinLine, FarAwayEndPointsStayCheapAndInBounds) {
    Bitmap b = make_bitmap(50, 40);
    // The distance between these end points does not fit in 32 bits, and walking every step from
    // the start would take billions of rounds.
    stroke_line(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, INK);
    stroke_line(b, INT_MIN, 20, INT_MAX, 20, 1, INK);
    stroke_line(b, 10, INT_MAX, 10, INT_MIN, 1, INK);
    EXPECT_TRUE(inked(b, 0, 20) && inked(b, 49, 20));
    EXPECT_TRUE(inked(b, 10, 0) && inked(b, 10, 39));
}

// Width w at row y covers rows y - floor(w/2) .. y + ceil(w/2) - 1; columns likewise
// for a vertical stroke.
TEST(BitmapWideLine, CoversExactlyWidthRowsOrColumns) {
    for (int w = 1; w <= 9; ++w) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        Bitmap h = make_bitmap(60, 60);
        stroke_line(h, 15, 30, 45, 30, w, INK);
        int first, last;
        // Column 30 is midway along the stroke, far enough from both ends that the round caps do
        // not affect it.
        ASSERT_TRUE(inked_rows(h, 30, first, last));
        EXPECT_EQ(first, 30 - w / 2);
        // Width 5 covers rows 28 to 32 and width 4 covers rows 28 to 31: an even width has its
        // extra row above the given one.
        EXPECT_EQ(last, 30 + (w + 1) / 2 - 1);

        Bitmap v = make_bitmap(60, 60);
        stroke_line(v, 30, 15, 30, 45, w, INK);
        int left = INT_MAX, right = INT_MIN;
        for (int x = 0; x < 60; ++x)
            if (inked(v, x, 30)) left = std::min(left, x), right = std::max(right, x);
        EXPECT_EQ(left, 30 - w / 2);
        EXPECT_EQ(right, 30 + (w + 1) / 2 - 1);
    }
}

TEST(BitmapWideLine, RoundCapsCoverBothEndPoints) {
    Bitmap b = make_bitmap(40, 40);
    stroke_line(b, 10, 20, 30, 20, 5, INK);
    EXPECT_TRUE(inked(b, 10, 20) && inked(b, 30, 20));
    // The radius is 2.5. Pixel (8,20) is 2 from the end point and gets ink, while (7,20) is 3 away
    // and does not.
    EXPECT_TRUE(inked(b, 8, 20));    // the cap reaches w/2 past the end point
    EXPECT_FALSE(inked(b, 7, 20));
    // (8,19) is about 2.24 from the end point, inside the radius; (8,18) is about 2.83 away,
    // outside it.
    EXPECT_TRUE(inked(b, 8, 19));    // and is round: near the axis ...
    EXPECT_FALSE(inked(b, 8, 18));   // ... but not in the corner of its square
    EXPECT_TRUE(inked(b, 32, 21) && !inked(b, 32, 22));
}

TEST(BitmapWideLine, HugeWidthAndFarCoordinatesStayInBounds) {
    Bitmap b = make_bitmap(20, 30);
    stroke_line(b, 0, 15, 20, 15, 10000, INK);
    // The pen reaches thousands of pixels past the segment, so clipping has to cut it to all 600
    // pixels.
    EXPECT_EQ(count_ink(b), 20 * 30);
    Bitmap c = make_bitmap(20, 30);
    stroke_line(c, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3, INK);
    stroke_line(c, INT_MIN, 3, INT_MAX, 3, 4, INK);
    EXPECT_TRUE(inked(c, 0, 3) && inked(c, 19, 3));
}

// The one-pass column fill must give exactly what one stroke per column gives.
TEST(BitmapColumns, EqualOneStrokePerColumn) {
    // Each entry is x1, x2, y1, y2. Among them are upward strokes, a single column, strokes of no
    // height and ranges that leave the 40 x 40 bitmap. With no height, widths 0 and 1 draw
    // nothing, while wider pens still leave their round caps.
    const int rects[][4] = {{5, 20, 8, 30}, {5, 20, 30, 8}, {10, 10, 10, 25}, {3, 40, 12, 12},
                            {-9, 45, -4, 50}, {-20, 60, 3, -7}, {12, 13, 9, 9}};
    for (int w = 0; w <= 7; ++w)
        for (const auto& r : rects) {
            SCOPED_TRACE(testing::Message() << "width " << w << " x " << r[0] << ".." << r[1] << " y " << r[2] << ".." << r[3]);
            Bitmap each = make_bitmap(40, 40), once = make_bitmap(40, 40);
            for (int x = r[0]; x <= r[1]; ++x) stroke_line(each, x, r[2], x, r[3], w, INK);
            stroke_columns(once, r[0], r[1], r[2], r[3], w, INK);
            // Whole pixel vectors are compared, so both a missing and an extra pixel fail.
            EXPECT_EQ(once.pixels, each.pixels);
        }
    Bitmap far = make_bitmap(10, 10);
    stroke_columns(far, INT_MIN, INT_MAX, INT_MIN, INT_MAX, 4, INK);
    EXPECT_EQ(count_ink(far), 100);
}

TEST(BitmapEllipse, CircleStaysInsideItsBoxRightAndBottomExcluded) {
    Bitmap b = make_bitmap(100, 100);
    stroke_ellipse(b, Rect{40, 40, 60, 60}, 1, INK);
    int n = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (inked(b, x, y)) {
                ++n;
                EXPECT_TRUE(x >= 40 && x <= 59 && y >= 40 && y <= 59) << x << "," << y;
                // The box covers 40 to 59 on both axes, so 99 - x mirrors a column about its
                // centre: 40 pairs with 59.
                EXPECT_TRUE(inked(b, 99 - x, y) && inked(b, x, 99 - y)) << "asymmetric at " << x << "," << y;
            }
    // The checks in the loop would pass on a blank bitmap; this count makes sure an outline was
    // drawn.
    EXPECT_GT(n, 40);
    EXPECT_TRUE(inked(b, 49, 40) && inked(b, 40, 49) && inked(b, 59, 50) && inked(b, 50, 59));
    EXPECT_FALSE(inked(b, 50, 50));  // an outline, not a disc
}

TEST(BitmapEllipse, OutlineIsOnePixelThin) {
    Bitmap b = make_bitmap(80, 60);
    stroke_ellipse(b, Rect{5, 7, 75, 50}, 1, INK);
    for (int y = 1; y < 59; ++y)
        for (int x = 1; x < 79; ++x)
            if (inked(b, x, y)) {
                // A pixel with ink on all four sides lies inside a solid area, which a thin
                // outline must not have.
                EXPECT_FALSE(inked(b, x - 1, y) && inked(b, x + 1, y) && inked(b, x, y - 1) && inked(b, x, y + 1))
                    << x << "," << y;
            }
}

TEST(BitmapEllipse, EmptyBoxDrawsNothingAndWidePenThickens) {
    Bitmap b = make_bitmap(40, 40);
    stroke_ellipse(b, Rect{20, 20, 20, 20}, 1, INK);
    // This box has width but no height, and even a wide pen must leave it blank.
    stroke_ellipse(b, Rect{10, 10, 30, 10}, 3, INK);
    EXPECT_EQ(count_ink(b), 0);
    stroke_ellipse(b, Rect{10, 10, 30, 30}, 5, INK);
    int first, last;
    ASSERT_TRUE(inked_rows(b, 20, first, last));
    EXPECT_EQ(first, 8);  // the top of the circle, grown by half the pen
    EXPECT_FALSE(inked(b, 20, 20));
    Bitmap c = make_bitmap(10, 10);
    // These boxes are far larger than the bitmap, and the first is too wide for a 32-bit
    // difference. No pixels are checked here: the calls have to return without leaving the bitmap.
    stroke_ellipse(c, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, INK);
    stroke_ellipse(c, Rect{-100000, -100000, 100000, 100000}, 10000, INK);
}

TEST(BitmapFillAndCopy, ClipToBothBitmaps) {
    Bitmap dst = make_bitmap(10, 10);
    fill_rect(dst, Rect{-5, -5, 3, 2}, INK);
    // Only columns 0 to 2 and rows 0 to 1 of the rectangle lie on the bitmap.
    EXPECT_EQ(count_ink(dst), 3 * 2);
    fill_rect(dst, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1);
    EXPECT_EQ(dst.pixels[99], 1u);

    Bitmap src = make_bitmap(4, 4);
    // Each source pixel holds 100 plus its index, so a copied value tells where it came from.
    for (int i = 0; i < 16; ++i) src.pixels[i] = static_cast<Color>(100 + i);
    Bitmap out = make_bitmap(6, 6);
    copy_pixels(out, -1, 4, 10, 10, src, 0, 0);  // dst column -1 is cut, so src column 0 too
    EXPECT_EQ(out.pixels[4 * 6 + 0], 101u);
    // Row 5 takes source row 1 and column 2 takes source column 3, index 7, hence 107.
    EXPECT_EQ(out.pixels[5 * 6 + 2], 107u);
    EXPECT_EQ(out.pixels[3 * 6 + 0], 0u);
    copy_pixels(out, 0, 0, INT_MAX, INT_MAX, src, INT_MIN, INT_MIN);  // nothing to copy
}

TEST(BitmapFillAndCopy, OverlappingCopyWithinOneBitmap) {
    Bitmap b = make_bitmap(1, 5);
    for (int i = 0; i < 5; ++i) b.pixels[i] = static_cast<Color>(i);
    // Rows 0 to 3 move down by one within the same bitmap. Copying from the top would read rows
    // already overwritten and spread the first 0 over all five.
    copy_pixels(b, 0, 1, 1, 4, b, 0, 0);
    EXPECT_EQ(b.pixels, (std::vector<Color>{0, 0, 1, 2, 3}));
}

}  // namespace
}  // namespace diridodur::platform
