/*
 * Checks PNG loading from file bytes to canvas pixels and picture entries. Each test writes a file
 * into a scratch directory, loads it and looks at the message boxes; successful loads are then
 * compared pixel by pixel with the canvas, refused ones with an empty picture store. The load
 * position is shared state read when a load starts, so it has to be set first.
 */
#include "diridodur/pictures/png_reader.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/picture_file.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/codecs/png_file.h"
#include "tests/png_fixture.h"
#include "tests/support.h"
#include "diridodur/pictures/picture_store_internal.h"  // picture_count: a refused load leaves no entry

namespace diridodur {
namespace {

class PngReader : public test_support::HeadlessTest {
protected:
    // Emptying the store lets a picture count of zero after a refused load prove that nothing was
    // registered.
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        dir = test_support::scratch_dir("png_reader");
    }
    std::filesystem::path dir;
};

TEST_F(PngReader, TheFileDispatchLoadsItsDrawnAreaExactly) {
    platform::Bitmap image{3, 2, {}};
    for (int i = 0; i < 6; ++i) image.pixels.push_back(make_color(10 + i, 200 - i * 30, i * 40));
    const std::string path = (dir / "two.parts.png").string();
    ASSERT_TRUE(platform::write_png(path, image));
    set_load_position(7, 9);
    ASSERT_TRUE(load_picture_file_as(path, "shown"));
    EXPECT_TRUE(platform::headless::message_boxes().empty());
    ASSERT_NE(find_picture("shown"), 0);
    const PictureRect r = current_picture_rect();
    // The rectangle runs one below the canvas columns drawn: 3 pixels from position 7 give x2 = 7
    // + 3 - 1 = 9.
    EXPECT_EQ(r.x1, 7);
    EXPECT_EQ(r.y1, 9);
    EXPECT_EQ(r.x2, 9);  // drawn columns 8..10, rows 10..11
    EXPECT_EQ(r.y2, 10);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(get_canvas_pixel(8 + x, 10 + y), image.pixels[y * 3 + x]);
}

TEST_F(PngReader, ABrokenFileIsRefusedWithItsName) {
    // Seven bytes cannot hold even the eight-byte PNG signature. A file that cannot be opened gets
    // the same message text.
    test_support::write_file(dir / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string path = (dir / "broken.png").string();
    load_png_picture(path);
    EXPECT_EQ(picture_count(), 0);
    ASSERT_EQ(platform::headless::message_boxes().size(), 1u);
    EXPECT_EQ(platform::headless::message_boxes()[0].caption, "Png Files");
    EXPECT_EQ(platform::headless::message_boxes()[0].text, "Cannot load png file " + path);
}

// Steps by 7 per column and 1 per row, modulo 256, so a copy shifted by one column or row shows
// up.
Color grey(std::int32_t x, std::int32_t y) { return make_color((x * 7 + y) & 0xFF, (x * 7 + y) & 0xFF, (x * 7 + y) & 0xFF); }

// A picture wider than any canvas keeps only the rows and columns that land in it, and
// is registered at its own size, as a JPEG file is.
TEST_F(PngReader, APictureOfAnySizeLoadsClippedToTheCanvas) {
    const std::filesystem::path file = dir / "wide.png";
    test_support::write_file(file, test_support::make_png({20000, 3, false, false, grey}));
    set_load_position(10, 20);
    load_png_picture(file);
    EXPECT_TRUE(platform::headless::message_boxes().empty());
    ASSERT_NE(find_picture((dir / "wide").string()), 0);
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.x2, 20009);
    EXPECT_EQ(r.y2, 22);
    EXPECT_EQ(get_canvas_pixel(11, 21), grey(0, 0));
    // Column 2048 less the first drawn column 11 is file column 2037; row 23 less 21 is file row
    // 2, the last, so row 24 must stay untouched.
    EXPECT_EQ(get_canvas_pixel(2048, 23), grey(2037, 2));
    EXPECT_EQ(get_canvas_pixel(11, 24), 0u);
}

// Interlaced rows come whole only after the last pass; such a picture is held whole,
// and so bounded. Neither file here holds its rows.
TEST_F(PngReader, AnInterlacedPictureBeyondItsBudgetIsRefusedSayingSo) {
    struct Case {
        bool interlaced;
        std::string reason;
    };
    // The in-order file of the same size gets the plain message, because the pixel limit applies
    // to interlaced files only.
    const Case cases[] = {{true, " (it is interlaced and larger than 16777216 pixels)"}, {false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interlaced ? "interlaced" : "in order");
        const std::filesystem::path file = dir / "claims.png";
        // 4097 x 4096 is just above the budget; the padding makes the file large enough
        // for that size to be believed.
        test_support::write_file(file, test_support::make_png({4097, 4096, false, c.interlaced, grey, 17000, false}));
        // Boxes pile up across the loop, so each case is measured from the count before its load.
        const std::size_t before = platform::headless::message_boxes().size();
        load_png_picture(file);
        ASSERT_EQ(platform::headless::message_boxes().size(), before + 1);
        EXPECT_EQ(platform::headless::message_boxes().back().text,
                  "Cannot load png file " + file.string() + c.reason);
        EXPECT_EQ(picture_count(), 0);
    }
}

TEST_F(PngReader, InterlacedAndInOrderRowsLoadAlike) {
    // Red alone gives x and green alone gives y (at most 108 and 110, so neither wraps), which
    // makes every pixel's colour unique.
    auto colour = [](std::int32_t x, std::int32_t y) { return make_color(x * 9, y * 11, (x ^ y) * 5); };
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "in order");
        clear_pictures();
        const std::filesystem::path file = dir / "rows.png";
        // Neither side is a multiple of 8, the Adam7 block size, so the interlaced file has blocks
        // cut short at its edges.
        test_support::write_file(file, test_support::make_png({13, 11, true, interlaced, colour}));
        set_load_position(3, 4);
        load_png_picture(file);
        EXPECT_TRUE(platform::headless::message_boxes().empty());
        int wrong = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 13; ++x) wrong += get_canvas_pixel(4 + x, 5 + y) != colour(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace diridodur
