/*
 * Checks the fitted loads and the full-size decode against pictures computed from one colour
 * formula. The fixture empties the picture store and prepares a scratch directory before each
 * test; the tests write files there, load them, and compare pixels, the picture count and the
 * message boxes recorded by the headless platform. The store, the load position and the list of
 * boxes are shared state, so a test whose result depends on the position sets it before loading,
 * and one that expects a new box counts the boxes first.
 */
#include "diridodur/pictures/picture_fitted.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/path_text.h"
#include "diridodur/pictures/bmp_fitted.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/picture_pixels.h"
#include "diridodur/pictures/picture_scaling.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // picture_count: a refused load leaves no entry
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/bmp_fixture.h"
#include "tests/jpeg_fixture.h"
#include "tests/png_fixture.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;
using test_support::Bytes;

// The three channels mix x and y differently, so a shifted, flipped or transposed picture gives
// other colours: (2, 3) gives red 11, green 237, blue 42, while (3, 2) gives red 14, green 243,
// blue 42.
Color pattern(std::int32_t x, std::int32_t y) { return make_color(x * 4 + y, 255 - y * 6, (x * y * 7) & 0xFF); }

// The same 61 x 37 picture as each kind of file the fitted loads read.
struct Kind {
    const char* file;
    Bytes bytes;
};
std::vector<Kind> kinds() {
    // The BMP fixture counts its points from 1. Taking one off each puts pattern(0, 0) in the top
    // left pixel, as in the PNG files, so one expected picture serves all four.
    const auto at_one = [](std::int32_t x, std::int32_t y) { return pattern(x - 1, y - 1); };
    // The mixed-case extensions also check that case does not matter when the loader is chosen.
    return {{"bottom_up.bmp", test_support::make_bmp24(61, 37, at_one)},
            {"top_down.BMP", test_support::make_bmp24(61, 37, at_one, true)},
            {"in_order.png", test_support::make_png({61, 37, true, false, pattern})},
            {"interlaced.Png", test_support::make_png({61, 37, true, true, pattern})}};
}

std::vector<Color> whole_pattern(int w, int h) {
    std::vector<Color> out;
    // Rows outside, columns inside: the order of PicturePixels, top row first, so the vectors
    // compare directly.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(pattern(x, y));
    return out;
}

class PictureFitted : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Tests that expect a picture count of 0 rely on this empty start.
        clear_pictures();
        dir = test_support::scratch_dir("picture_fitted");
    }
    fs::path write(const fs::path& name, const Bytes& b) {
        test_support::write_file(dir / name, b);
        return dir / name;
    }
    fs::path dir;
};

// Read a row at a time and reduced as the rows come, a BMP or PNG file shows what the
// whole picture reduced at once shows; in a box it fits, the picture itself.
TEST_F(PictureFitted, BmpAndPngFilesLoadReducedAsTheWholePictureWould) {
    const std::vector<Color> whole = whole_pattern(61, 37);
    // 61 x 37 in a 20 x 20 box is bound by its width: 37 * 20 / 61 is 12.13, so 12 rows.
    std::vector<Color> reduced(20 * 12);
    resample_colours(whole.data(), 61, 37, 61, 20, 12, 0, 0, 20, 12, reduced.data(), 20);
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.file);
        const fs::path file = write(k.file, k.bytes);
        struct Box {
            int w, h, want_w, want_h;
            const std::vector<Color>& want;
        };
        // The first box forces a reduction; the second is larger than the picture, which must keep
        // its 61 x 37 and not be enlarged.
        for (const Box& box : {Box{20, 20, 20, 12, reduced}, Box{100, 100, 61, 37, whole}}) {
            clear_pictures();
            // The first pixel lands one column and one row past the load position, so (5, 7) puts
            // it on canvas pixel (6, 8), read back below.
            set_load_position(5, 7);
            const FittedLoad f = load_picture_fitted(file, "shown", box.w, box.h);
            ASSERT_TRUE(f.loaded);
            EXPECT_EQ(f.file_width, 61);
            EXPECT_EQ(f.file_height, 37);
            EXPECT_EQ(f.width, box.want_w);
            EXPECT_EQ(f.height, box.want_h);
            EXPECT_EQ(f.orientation, 1);
            int w = 0, h = 0;
            EXPECT_TRUE(test_support::drawn_pixels("shown", w, h) == box.want);
            EXPECT_EQ(w, box.want_w);
            EXPECT_EQ(h, box.want_h);
            EXPECT_EQ(get_canvas_pixel(6, 8), box.want[0]);  // from the load position on
        }
    }
    EXPECT_TRUE(hl::message_boxes().empty());
}

TEST_F(PictureFitted, OtherTypesAreLeftToTheCaller) {
    for (const char* name : {"dots.ixo", "photo.gif", "no_extension"}) {
        SCOPED_TRACE(name);
        // The contents are a valid BMP under each name, so only the extension can be the reason
        // for the refusal.
        const fs::path file = write(name, test_support::make_bmp24(4, 4, pattern));
        EXPECT_FALSE(load_picture_fitted(file, "shown", 100, 100).loaded);
    }
    EXPECT_TRUE(hl::message_boxes().empty());
    EXPECT_EQ(picture_count(), 0);
}

// The room is worked out only from a load position inside the canvas (the lowest one
// must not overflow on the way).
TEST_F(PictureFitted, NothingIsLoadedOutsideTheCanvasOrIntoAnEmptyBox) {
    const fs::path files[] = {write("a.jpg", test_support::encode_test_jpeg(8, 8)),
                              write("a.png", test_support::make_png({8, 8, true, false, pattern})),
                              write("a.bmp", test_support::make_bmp24(8, 8, pattern))};
    struct Case {
        std::int32_t x, y, w, h;
    };
    // Six positions outside the canvas, then two boxes without area. CANVAS_WIDTH and
    // CANVAS_HEIGHT themselves already count as outside.
    const Case cases[] = {{-1, 0, 10, 10},          {0, -1, 10, 10},          {INT32_MIN, 0, 10, 10},
                          {INT32_MIN + 5, 3, 10, 10}, {CANVAS_WIDTH, 0, 10, 10}, {0, CANVAS_HEIGHT, 10, 10},
                          {0, 0, 0, 10},            {0, 0, 10, -3}};
    for (const fs::path& file : files)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << file.filename() << " at " << c.x << ", " << c.y << " into " << c.w
                                            << " x " << c.h);
            set_load_position(c.x, c.y);
            EXPECT_FALSE(load_picture_fitted(file, "shown", c.w, c.h).loaded);
        }
    EXPECT_TRUE(hl::message_boxes().empty());
    // Counted once after all 24 loads: an entry left by an earlier refusal would still show here.
    EXPECT_EQ(picture_count(), 0);
}

// The BMP reader's own loads keep the staging area's limits; the fitted load does not
// need them, and refuses the rest alike.
TEST_F(PictureFitted, ABmpFileOfAnySizeIsFittedAndTheRestRefusedAsTheReaderDoes) {
    // Fitted to 2048 columns, the height is 10 * 2048 / 3000 = 6.83, rounded to 7.
    const fs::path wide = write("wide.bmp", test_support::make_bmp24(3000, 10, pattern));
    set_load_position(0, 0);
    const FittedLoad f = load_bmp_fitted(wide, "shown", CANVAS_WIDTH, CANVAS_HEIGHT);
    EXPECT_TRUE(f.loaded);
    EXPECT_EQ(f.width, 2048);
    EXPECT_EQ(f.height, 7);
    EXPECT_TRUE(hl::message_boxes().empty());

    Bytes bits32 = test_support::make_bmp24(3, 2, pattern);
    // Byte 28 is the low byte of the header's bits per pixel; the pixel data stays that of a
    // 24-bit file.
    bits32[28] = 32;
    Bytes cut = test_support::make_bmp24(8, 6, pattern);
    // A row of 8 pixels takes 24 bytes without padding, so the last row in the file keeps 4 of its
    // bytes and the five before it are whole.
    cut.resize(cut.size() - 20);
    // 16 bits with bit fields: the reader says "compressed" and "16 bit"; a fitted load
    // one box, the last.
    Bytes bits16 = test_support::make_bmp24(4, 2, pattern);
    bits16[28] = 16;
    bits16[30] = 3;
    // The 30 bytes of short.bmp are fewer than the 54 of a BMP's two headers, so it ends before
    // they do.
    for (const auto& [name, bytes] : {std::pair{"bits32.bmp", bits32}, std::pair{"cut.bmp", cut},
                                      std::pair{"short.bmp", Bytes(30, 0x42)}, std::pair{"bits16.bmp", bits16}}) {
        SCOPED_TRACE(name);
        const fs::path file = write(name, bytes);
        // The plain reader runs first to supply the expected text; the fitted load must then add
        // exactly one box that repeats the reader's last one.
        read_bmp(file.string());
        ASSERT_FALSE(hl::message_boxes().empty());
        const std::string said = hl::message_boxes().back().text;
        const std::size_t before = hl::message_boxes().size();
        EXPECT_FALSE(load_bmp_fitted(file, "refused", 100, 100).loaded);
        ASSERT_EQ(hl::message_boxes().size(), before + 1);
        EXPECT_EQ(hl::message_boxes().back().text, said);
        EXPECT_EQ(hl::message_boxes().back().caption, "Bmp Files");
    }
    // find_picture answers 0 for an unknown name, so none of the four refusals left an entry.
    EXPECT_EQ(find_picture("refused"), 0);
}

TEST_F(PictureFitted, DecodesAWholePictureAtItsOwnSize) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.file);
        PicturePixels p;
        ASSERT_TRUE(decode_picture_full(write(k.file, k.bytes), p));
        EXPECT_EQ(p.width, 61);
        EXPECT_EQ(p.height, 37);
        EXPECT_TRUE(p.pixels == whole_pattern(61, 37));
    }
    PicturePixels wide;
    ASSERT_TRUE(decode_picture_full(write("wide.bmp", test_support::make_bmp24(3000, 2, pattern)), wide));
    EXPECT_EQ(wide.width, 3000);
    // 3000 * 2 pixels: the full decode keeps the width that the fitted load above reduced to 2048.
    EXPECT_EQ(wide.pixels.size(), 6000u);
    Bytes cut = test_support::make_png({61, 37, true, false, pattern});
    cut.resize(cut.size() - 100);
    // Three ways to fail: a PNG that ends early, an extension that names no known kind, and a .jpg
    // that holds no JPEG.
    for (const auto& [name, bytes] : {std::pair{"cut.png", cut}, std::pair{"dots.ixo", Bytes{1, 2, 3}},
                                      std::pair{"text.jpg", Bytes{'h', 'i'}}}) {
        SCOPED_TRACE(name);
        // Starts filled, so the checks below prove that a failure empties what the caller passed
        // in.
        PicturePixels p{1, 1, {7}};
        EXPECT_FALSE(decode_picture_full(write(name, bytes), p));
        EXPECT_EQ(p.width, 0);
        EXPECT_TRUE(p.pixels.empty());
    }
    EXPECT_TRUE(hl::message_boxes().empty());
}

// A program's path reaches its file whatever script its name is in; messages name it
// in library text, "?" for each letter its code page has not.
TEST_F(PictureFitted, OpensNamesInAnyScript) {
    // Cyrillic and accented Latin letters together fit no single-byte Windows code page, so the
    // file opens only if its path is never narrowed to one.
    const fs::path file = write(fs::path(u8"\u0424\u043e\u0442\u043e \u00e9t\u00e9 2024.png"),
                                test_support::make_png({9, 5, true, false, pattern}));
    EXPECT_TRUE(load_picture_fitted(file, "shown", 100, 100).loaded);
    PicturePixels p;
    EXPECT_TRUE(decode_picture_full(file, p));
    for (const fs::path& name : {fs::path(u8"caf\u00e9.jpg"), fs::path(u8"\u0424\u043e\u0442\u043e.bmp")}) {
        // Never written to disk, so the load fails at opening and its message has to name the
        // path.
        const fs::path missing = dir / name;
        const std::size_t before = hl::message_boxes().size();
        EXPECT_FALSE(load_picture_fitted(missing, "shown", 100, 100).loaded);
        ASSERT_EQ(hl::message_boxes().size(), before + 1);
        const std::string kind = name.extension() == ".jpg" ? "jpeg" : "bmp";
        // The box shows library text as the desktop's.
        EXPECT_EQ(hl::message_boxes().back().text,
                  platform::to_desktop_text("Could not open " + kind + " file " + path_printable_text(missing)));
    }
}

}  // namespace
}  // namespace diridodur
