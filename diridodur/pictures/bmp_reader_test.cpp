/*
 * Checks the BMP reader through its public functions: each test writes BMP files, reads or loads
 * them, and compares the staging area, canvas, picture entry and message boxes with values worked
 * out from the same pixel function or header fields. The fixture supplies a scratch directory and
 * an empty picture store, since loads take bare file names. Header and staging area are global and
 * survive a refused file, so several tests plant marker pixels or read a good file first, then
 * look at what a later read left alone. Pixels count from 1, while a load position is the corner
 * before the first pixel.
 */
#include "diridodur/pictures/bmp_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/bmp_fixture.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::make_bmp24;
using test_support::pixel_at;

// Like put32, overwrites bytes in place, low byte first as BMP fields are stored, so b must
// already reach past the field: 24 becomes 18 00.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Gives headers without pixel rows, which the caller appends when the test needs them. The fields
// not set stay 0, among them the compression at byte 30, so a refusal comes from the size, the
// depth or the absent rows.
std::vector<std::uint8_t> bmp_header(std::int32_t w, std::int32_t h, std::uint16_t bits = 24) {
    std::vector<std::uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The rows begin after 14 bytes of file header and 40 of info header.
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(w));
    put32(b, 22, static_cast<std::uint32_t>(h));
    put16(b, 26, 1);
    put16(b, 28, bits);
    return b;
}

// Each channel depends on the position in its own way, so a shifted row, a shifted column or
// swapped channels give another colour: (1, 1) is red 3, green 5, blue 66, and (2, 1) is red 6,
// green 5, blue 67.
Color pixel_colour(std::int32_t x, std::int32_t y) { return make_color(x * 3, y * 5, 0x40 + x + y); }

class BmpReader : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        previous_dir = platform::current_directory();
        dir = test_support::scratch_dir("bmp_reader_test").string();
        // The tests write relative names, so a failure here has to stop the test before its files
        // land in some other directory.
        ASSERT_TRUE(platform::set_current_directory(dir));
        clear_pictures();
    }
    void TearDown() override {
        // The directory is left before it is removed, because Windows does not delete a process's
        // current directory.
        platform::set_current_directory(previous_dir);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Binary mode keeps a byte 0x0A, such as the green of row 2, from growing into two on
        // Windows. The temporary stream closes at the end of the statement, so the file is
        // complete before the reader opens it.
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const hl::MessageBoxRecord& b : hl::message_boxes()) out.push_back(b.text);
        return out;
    }
    std::string previous_dir, dir;
};

TEST_F(BmpReader, RowsArePaddedToFourBytesForWidthsOneToFour) {
    // Widths 1 to 4 take 3, 6, 9 and 12 data bytes, so they cover padding of 1, 2, 3 and 0 bytes.
    for (std::int32_t w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        // Three rows: a reader that skipped the wrong number of padding bytes would
        // shift the second and third rows.
        write("pad.bmp", make_bmp24(w, 3, pixel_colour));
        // Padding stored along with the row would overwrite this marker just right of the picture.
        set_bmp_pixel(w + 1, 1, 0x0A0B0C);
        read_bmp("pad.bmp");
        for (std::int32_t y = 1; y <= 3; ++y)
            for (std::int32_t x = 1; x <= w; ++x) EXPECT_EQ(get_bmp_pixel(x, y), pixel_colour(x, y)) << x << "," << y;
        EXPECT_EQ(get_bmp_pixel(w + 1, 1), 0x0A0B0Cu);  // beyond the width: untouched
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(BmpReader, FirstRowInTheFileIsTheBottomRowAndBytesAreBlueGreenRed) {
    std::vector<std::uint8_t> b = bmp_header(1, 2);
    // Two rows of three data bytes and one padding byte each; the height is positive, so the first
    // of them is picture row 2.
    const std::uint8_t rows[] = {0x10, 0x20, 0x30, 0, 0x01, 0x02, 0x03, 0};
    b.insert(b.end(), std::begin(rows), std::end(rows));
    write("order.bmp", b);
    read_bmp("order.bmp");
    EXPECT_EQ(get_bmp_pixel(1, 2), make_color(0x30, 0x20, 0x10));
    EXPECT_EQ(red_of(get_bmp_pixel(1, 2)), 0x30);
    EXPECT_EQ(blue_of(get_bmp_pixel(1, 2)), 0x10);
    EXPECT_EQ(get_bmp_pixel(1, 1), make_color(0x03, 0x02, 0x01));
    EXPECT_EQ(bmp_width(), 1);
    EXPECT_EQ(bmp_height(), 2);
}

TEST_F(BmpReader, PaletteOf200x100LoadsAtTheLoadPositionAndDrawsWhole) {
    ASSERT_TRUE(open_main_window("bmp", 300, 200, 0));
    write("palette.bmp", make_bmp24(200, 100, pixel_colour));
    load_bmp_picture("palette");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(find_picture("palette"), 1);
    EXPECT_EQ(current_picture_rect().x1, 0);
    // The size entries are the difference of the first and last edge, one less than the pixel
    // count: 199 for 200 columns.
    EXPECT_EQ(picture_info("palette", "SIZEX"), 199);
    EXPECT_EQ(picture_info("palette", "SIZEY"), 99);
    EXPECT_EQ(picture_info("palette", "X"), 0);
    EXPECT_EQ(get_canvas_pixel(1, 1), pixel_colour(1, 1));
    EXPECT_EQ(get_canvas_pixel(200, 100), pixel_colour(200, 100));
    EXPECT_EQ(get_canvas_pixel(201, 100), 0u);
    // Every pixel of the file is drawn: its first column and row too.
    draw_picture("palette", 10, 20);
    // Drawing at (10, 20) puts the first pixel at (11, 21) and the last at (10 + 200, 20 + 100);
    // the pixels just outside must stay black.
    EXPECT_EQ(pixel_at(11, 21), pixel_colour(1, 1));
    EXPECT_EQ(pixel_at(210, 120), pixel_colour(200, 100));
    EXPECT_EQ(pixel_at(10, 21), 0u);
    EXPECT_EQ(pixel_at(11, 20), 0u);
    EXPECT_EQ(pixel_at(211, 120), 0u);

    set_load_position(250, 300);
    load_bmp_picture("palette");
    EXPECT_EQ(get_canvas_pixel(251, 301), pixel_colour(1, 1));
    EXPECT_EQ(get_canvas_pixel(450, 400), pixel_colour(200, 100));
    EXPECT_EQ(picture_info("palette", "X"), 250);
    // The last edge is 300 + 100 - 1.
    EXPECT_EQ(picture_info("palette", "Y2"), 399);
}

TEST_F(BmpReader, LargestFileIsReadInFullInBothRowOrders) {
    for (const bool top_down : {false, true}) {
        SCOPED_TRACE(top_down ? "top row first" : "bottom row first");
        const std::pair<std::int32_t, std::int32_t> points[] = {{1, 1}, {2048, 1}, {1, 769}, {2048, 769}, {1000, 400}};
        // Both rounds expect the same colours, so the points are blanked first; otherwise the
        // second could pass on pixels left by the first. The 769 rows also make 48 full batches of
        // 16 and a last one of a single row.
        for (auto [x, y] : points) set_bmp_pixel(x, y, 0);
        write("largest.bmp", make_bmp24(2048, 769, pixel_colour, top_down));
        read_bmp("largest.bmp");
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(bmp_height(), 769);
        for (auto [x, y] : points) EXPECT_EQ(get_bmp_pixel(x, y), pixel_colour(x, y)) << x << "," << y;
    }
}

TEST_F(BmpReader, UnreadFileKeepsTheStagingAreaAndRegistersItsOwnSize) {
    write("first.bmp", make_bmp24(4, 4, pixel_colour));
    load_bmp_picture("first");
    std::vector<std::uint8_t> wide = bmp_header(6, 2, 32);
    // The pixel data is complete, so the depth is the one reason to refuse the file, and 0x77
    // would show up if any of it were read.
    wide.resize(54 + 6 * 2 * 4, 0x77);
    write("wide32.bmp", wide);
    set_load_position(10, 10);
    load_bmp_picture("wide32");
    EXPECT_EQ(messages(), std::vector<std::string>{"Cannot load 32 bit bmp files !"});
    EXPECT_EQ(find_picture("wide32"), 2);
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1, 10);
    // 10 + 6 - 1: the entry takes its size from the refused file's header, not from the 4 x 4
    // picture whose pixels it shows.
    EXPECT_EQ(r.x2, 15);
    EXPECT_EQ(r.y2, 11);
    EXPECT_EQ(get_canvas_pixel(11, 11), pixel_colour(1, 1));  // the old pixels at the new size
    EXPECT_EQ(get_canvas_pixel(14, 12), pixel_colour(4, 2));
    // The first file is only 4 wide, so column 5 holds whatever was there before; it is compared
    // with the staging area instead of a fixed colour.
    EXPECT_EQ(get_canvas_pixel(15, 11), get_bmp_pixel(5, 1));
}

// The same picture behind a 40-byte and a 124-byte info header (the larger one's extra
// fields left 0, its rows right after it), whole and with its last 20 bytes cut off.
std::vector<std::uint8_t> with_info_size(std::vector<std::uint8_t> b, std::uint32_t info_size) {
    // For 40 this inserts nothing; for 124 it inserts 84 bytes and the rows move to byte 138.
    b.insert(b.begin() + 54, info_size - 40, 0);
    put32(b, 10, 14 + info_size);
    put32(b, 14, info_size);
    return b;
}

TEST_F(BmpReader, AFileCutShortIsRefusedWhateverItsHeaderSize) {
    for (const std::uint32_t info_size : {40u, 124u}) {
        SCOPED_TRACE(testing::Message() << info_size << "-byte header");
        // Message boxes add up over both rounds, so each round counts from here.
        const std::size_t before = messages().size();
        const std::vector<std::uint8_t> whole = with_info_size(make_bmp24(8, 6, pixel_colour), info_size);
        write("whole.bmp", whole);
        read_bmp("whole.bmp");
        EXPECT_EQ(messages().size(), before);
        EXPECT_EQ(get_bmp_pixel(8, 1), pixel_colour(8, 1));
        set_bmp_pixel(1, 1, 0x123456);
        // The rows need 6 * 24 = 144 bytes and 124 remain. Behind the 124-byte header the file
        // still has 262 bytes, enough for rows starting at byte 54, so a reader falling back to
        // that offset would take header fields for pixels instead of refusing.
        write("cut.bmp", std::vector<std::uint8_t>(whole.begin(), whole.end() - 20));
        read_bmp("cut.bmp");
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), "Cannot load damaged bmp file cut.bmp (it ends inside its pixel rows)");
        EXPECT_EQ(get_bmp_pixel(1, 1), 0x123456u);  // no header byte read as a pixel
    }
}

TEST_F(BmpReader, UnopenablePathsKeepHeaderAndStaging) {
    write("kept.bmp", make_bmp24(3, 2, pixel_colour));
    read_bmp("kept.bmp");
    std::filesystem::create_directory("folder.bmp");
    read_bmp("folder.bmp");
    load_bmp_picture("absent");
    ASSERT_EQ(hl::message_boxes().size(), 2u);
    EXPECT_EQ(hl::message_boxes()[0].text, "Could not open bmp file folder.bmp");
    EXPECT_EQ(hl::message_boxes()[1].text, "Could not open bmp file absent.bmp");
    EXPECT_EQ(hl::message_boxes()[1].caption, "Bmp Files");
    EXPECT_EQ(bmp_width(), 3);
    EXPECT_EQ(get_bmp_pixel(3, 2), pixel_colour(3, 2));
    // The failed open leaves the 3 x 2 header in place, and the load registers a picture all the
    // same, its last column edge 0 + 3 - 1.
    EXPECT_EQ(picture_info("absent", "X2"), 2);  // registered at the old 3 x 2
}

TEST_F(BmpReader, BackslashesInThePathSeparateDirectories) {
    std::filesystem::create_directory("sub");
    write("sub/inner.bmp", make_bmp24(2, 2, pixel_colour));
    read_bmp("sub\\inner.bmp");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(get_bmp_pixel(2, 2), pixel_colour(2, 2));
}

TEST_F(BmpReader, ReadsOutsideTheStagingAreaGiveBlackAndWritesAreSkipped) {
    set_bmp_pixel(0, 1, 0x111111);
    // Unchecked, column 2049 of row 1 would be the first pixel of row 2, and row 770 would lie
    // past the end of the array.
    set_bmp_pixel(2049, 1, 0x111111);
    set_bmp_pixel(1, 770, 0x111111);
    set_bmp_pixel(2048, 769, 0x222222);
    EXPECT_EQ(get_bmp_pixel(2048, 769), 0x222222u);
    EXPECT_EQ(get_bmp_pixel(0, 1), 0u);
    EXPECT_EQ(get_bmp_pixel(2049, 1), 0u);
    EXPECT_EQ(get_bmp_pixel(1, 770), 0u);
    // The range test has to come before any arithmetic on the coordinates, where x - 1 would
    // overflow.
    EXPECT_EQ(get_bmp_pixel(INT32_MIN, INT32_MAX), 0u);
}

TEST_F(BmpReader, StagingPixelsKeepAllThirtyTwoBitsUntilAFileOverwritesThem) {
    set_bmp_pixel(1, 1, 0xFF123456);
    // The top byte lives in an array apart from the three colour bytes; this pixel lies outside
    // the two-column file read later, so its top byte must survive that read.
    set_bmp_pixel(3, 1, 0x80000001);
    EXPECT_EQ(get_bmp_pixel(1, 1), 0xFF123456u);
    std::vector<std::uint8_t> b32 = bmp_header(3, 1, 32);
    b32.resize(54 + 12);
    write("b32.bmp", b32);
    load_bmp_picture("b32");  // reads no pixels: the staging pixels are copied as they are
    EXPECT_EQ(get_canvas_pixel(1, 1), 0xFF123456u);
    EXPECT_EQ(get_canvas_pixel(3, 1), 0x80000001u);
    write("one.bmp", make_bmp24(2, 1, pixel_colour));
    read_bmp("one.bmp");
    // Reading a row clears the top bytes across the picture's width, so 0xFF does not remain over
    // the new colour.
    EXPECT_EQ(get_bmp_pixel(1, 1), pixel_colour(1, 1));
    EXPECT_EQ(get_bmp_pixel(3, 1), 0x80000001u);  // beyond the new picture's width
}

TEST_F(BmpReader, OversizedHeaderCopiesOnlyWhatFitsTheCanvas) {
    // 3000 x 1000 fails the size check; the copy reads staging pixels as far as the
    // staging area goes, black beyond, and writes only inside the canvas.
    std::vector<std::uint8_t> big = bmp_header(3000, 1000);
    // A bare header is enough: the size check refuses the file before its rows are looked for.
    write("big.bmp", big);
    for (std::int32_t x = 1; x <= STAGING_WIDTH; ++x) set_bmp_pixel(x, STAGING_HEIGHT, 0x00AB00);
    set_load_position(-10, 400);
    load_bmp_picture("big");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "This BMP file is very large (3000x1000)");
    // At load position -10 the first staging column that reaches the canvas is 11, since -10 + 11
    // = 1.
    EXPECT_EQ(get_canvas_pixel(1, 400 + STAGING_HEIGHT), 0x00AB00u);     // staging (11, 769)
    EXPECT_EQ(get_canvas_pixel(2038, 400 + STAGING_HEIGHT), 0x00AB00u);  // staging (2048, 769)
    EXPECT_EQ(get_canvas_pixel(2039, 400 + STAGING_HEIGHT), 0u);         // beyond the staging area
    EXPECT_EQ(get_canvas_pixel(5, 400 + STAGING_HEIGHT + 1), 0u);
    EXPECT_EQ(picture_info("big", "X"), -10);
    // -10 + 3000 - 1: the entry keeps the header's full width although the copy was clipped.
    EXPECT_EQ(picture_info("big", "X2"), 2989);
}

}  // namespace
}  // namespace diridodur
