/*
 * Checks the canvas block copies against single-pixel calls: one test carries a patterned block
 * out of the canvas, clears the canvas and puts the block back, the other passes blocks that must
 * be refused. Both rely on the pattern's third component being at least 0x80, so a painted pixel
 * never equals cleared canvas.
 */
#include "diridodur/pictures/canvas_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/picture_store.h"
#include "tests/support.h"

namespace diridodur {
namespace {

class CanvasBlock : public test_support::HeadlessTest {};

// Never black, so a pixel that was not copied shows.
Color pattern(std::int32_t x, std::int32_t y) { return make_color(x & 0xFF, y & 0xFF, 0x80 | ((x + y) & 0x7F)); }

TEST_F(CanvasBlock, ReadsRowAfterRowAndWritesTheSamePixelsBack) {
    for (std::int32_t y = 9; y <= 12; ++y)
        for (std::int32_t x = 2040; x <= 2048; ++x) set_canvas_pixel(x, y, pattern(x, y));
    // The canvas's last columns, so a row that ran past the edge would be caught.
    std::vector<Color> block(9 * 4, 0);
    ASSERT_TRUE(read_canvas_block(2040, 9, 9, 4, block.data()));
    for (std::int32_t j = 0; j < 4; ++j)
        for (std::int32_t i = 0; i < 9; ++i) EXPECT_EQ(block[j * 9 + i], pattern(2040 + i, 9 + j)) << i << "," << j;

    // Blackens the canvas, so the pixels found later can only come from the write.
    clear_pictures();
    ASSERT_EQ(get_canvas_pixel(2040, 9), 0u);
    ASSERT_TRUE(write_canvas_block(2040, 9, 9, 4, block.data()));
    // One row above and below and one column to the left are checked too, so a write that spills
    // over shows.
    for (std::int32_t y = 8; y <= 13; ++y)
        for (std::int32_t x = 2039; x <= 2048; ++x) {
            const bool inside = x >= 2040 && y >= 9 && y <= 12;
            EXPECT_EQ(get_canvas_pixel(x, y), inside ? pattern(x, y) : 0u) << x << "," << y;
        }
}

TEST_F(CanvasBlock, ABlockNotWhollyInTheCanvasIsRefusedAndTouchesNothing) {
    struct Case {
        std::int32_t x, y, w, h;
    };
    // The INT32_MAX cases test the sum's width: 2 + 2147483647 - 1 is 2147483648, which wraps
    // negative in 32 bits and would pass as inside.
    const Case cases[] = {
        {0, 1, 2, 2},        {1, 0, 2, 2},        {2048, 1, 2, 1}, {1, 1224, 1, 2},
        {1, 1, 0, 3},        {1, 1, 3, -1},       {2, 2, INT32_MAX, 1}, {2, 2, 1, INT32_MAX},
    };
    // A block from column 0 or row 0 that was clipped instead of refused would overwrite this
    // pixel.
    set_canvas_pixel(1, 1, pattern(1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        Color out[4] = {7, 7, 7, 7};
        const Color in[4] = {1, 2, 3, 4};
        EXPECT_FALSE(read_canvas_block(c.x, c.y, c.w, c.h, out));
        EXPECT_EQ(out[0], 7u);
        EXPECT_FALSE(write_canvas_block(c.x, c.y, c.w, c.h, in));
        EXPECT_EQ(get_canvas_pixel(1, 1), pattern(1, 1));
        EXPECT_EQ(get_canvas_pixel(2048, 1224), 0u);
    }
}

}  // namespace
}  // namespace diridodur
