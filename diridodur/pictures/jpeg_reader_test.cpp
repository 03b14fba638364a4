/*
 * Checks the JPEG load and draw calls pixel by pixel against what the platform's own decoder makes
 * of the same bytes. A case writes an encoded picture below a scratch folder, which the fixture
 * makes the current directory so that short relative paths work, and keeps the decoded colours as
 * the wanted result. It then runs one call and counts the pixels that differ in the canvas or on
 * the surface, so a failure gives one number instead of thousands of lines. The last case covers
 * files that are refused.
 */
#include "diridodur/pictures/jpeg_reader.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <turbojpeg.h>
#endif

#include <algorithm>
#include <filesystem>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // its reset, between cases
#include "diridodur/pictures/jpeg_reader_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/jpeg_fixture.h"
#include "tests/support.h"
#ifdef _WIN32
#include "diridodur/platform/codecs/jpeg_decoder.h"
#endif

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::Bytes;
using test_support::encode_test_jpeg;
using test_support::pixel_at;

// What the surface is cleared to before a draw; pixels outside the image must still hold it
// afterwards.
constexpr Color BACKGROUND = 0;


// What the system's decoder makes of the bytes, as colours, rows top first.
std::vector<Color> reference(const Bytes& jpeg, int w, int h) {
#ifdef _WIN32
    std::vector<Color> out(static_cast<std::size_t>(w) * h);
    EXPECT_EQ(platform::decode_jpeg(jpeg.data(), jpeg.size(), w, h, out.data()), platform::JpegDecode::ok);
    // Only the three colour bytes take part in the comparison, so the decoder's top byte is
    // cleared.
    for (Color& c : out) c &= 0x00FFFFFFu;
    return out;
#else
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    tjhandle tj = tjInitDecompress();
    // The pitch of 0 means rows packed without padding, w * 3 bytes each, which is what the index
    // below relies on.
    EXPECT_EQ(tjDecompress2(tj, jpeg.data(), jpeg.size(), rgb.data(), w, 0, h, TJPF_RGB, 0), 0);
    tjDestroy(tj);
    std::vector<Color> out(static_cast<std::size_t>(w) * h);
    // Three bytes per pixel: pixel 2 comes from bytes 6, 7 and 8.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = make_color(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return out;
#endif
}

// Gives each case an empty picture store, a fresh probe and reader, and the scratch folder as
// current directory.
class JpegReader : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        // The probe and the reader keep state between calls, so both are reset or one case could
        // answer for another.
        reset_jpeg_probe_state();
        reset_jpeg_reader_state();
        dir = test_support::scratch_dir("jpeg_reader");
        // Read before the directory changes, as TearDown goes back to it.
        previous_dir = platform::current_directory();
        ASSERT_TRUE(platform::set_current_directory(dir.string()));
    }
    void TearDown() override { platform::set_current_directory(previous_dir); }

    // Writes a w x h picture to the path (below the scratch folder) and returns what
    // libjpeg-turbo decodes from it.
    std::vector<Color> make_file(const std::string& path, int w, int h) {
        // The path may name folders of its own, as pics/sky.jpg does; for a bare file name the
        // parent is the scratch folder and nothing is created.
        std::filesystem::create_directories((dir / path).parent_path());
        const Bytes jpeg = encode_test_jpeg(w, h);
        test_support::write_file(dir / path, jpeg);
        return reference(jpeg, w, h);
    }

    std::filesystem::path dir;
    std::string previous_dir;
};

// The name keeps the path as the caller spelled it, backslash included, and loses only an
// extension in its last part.
TEST_F(JpegReader, PictureIsNamedAfterThePathWithoutItsExtension) {
    struct Case {
        const char* path;
        const char* file;  // as the file system has it
        const char* name;
    };
    const Case cases[] = {
        {"pics/sky.jpg", "pics/sky.jpg", "pics/sky"},
        {"pics\\sea.JPEG", "pics/sea.JPEG", "pics\\sea"},
        {"my.dir/photo", "my.dir/photo", "my.dir/photo"},  // a directory's dot is no extension
        {"noext", "noext", "noext"},
        {"two.dots.jpg", "two.dots.jpg", "two.dots"},
        {"holiday photos/sea side (2).jpg", "holiday photos/sea side (2).jpg", "holiday photos/sea side (2)"},
    };
    // The store is not cleared between the paths, so each load must take the next slot: pics/sky
    // is 1 and the sixth picture is 6.
    std::int32_t slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        make_file(c.file, 4, 3);
        load_jpeg_picture(c.path);
        EXPECT_TRUE(hl::message_boxes().empty());
        EXPECT_EQ(find_picture(c.name), ++slot);
    }
}

TEST_F(JpegReader, LoadsAtTheLoadPositionAsABmpEntry) {
    const std::vector<Color> want = make_file("sky.jpg", 640, 480);
    set_load_position(0, 0);
    load_jpeg_picture("sky.jpg");
    EXPECT_EQ(jpeg_width(), 640);
    EXPECT_EQ(jpeg_height(), 480);
    ASSERT_EQ(find_picture("sky"), 1);
    const PictureRect r = current_picture_rect();  // stored (0, 0, 640, 480): every pixel drawn
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.x2, 639);
    EXPECT_EQ(r.y2, 479);
    // Canvas pixels count from 1 while the load position and the rectangle count from 0, so image
    // pixel (0, 0) loaded at 0 is canvas pixel (1, 1).
    EXPECT_EQ(get_canvas_pixel(1, 1), want[0]);
    std::int32_t wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) wrong += get_canvas_pixel(x + 1, y + 1) != want[static_cast<std::size_t>(y) * 640 + x];
    EXPECT_EQ(wrong, 0);
    // The first column right of the image and the first row below it stay untouched: 640 + 1 and
    // 480 + 1.
    EXPECT_EQ(get_canvas_pixel(641, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(1, 481), 0u);
}

TEST_F(JpegReader, PicturesReachingPastTheCanvasAreClippedAndStillRegistered) {
    const std::vector<Color> want = make_file("p.jpg", 16, 12);
    struct Case {
        std::int32_t lx, ly;
    };
    // At (-5, -3) the first image pixel to show is (5, 3), at canvas (1, 1). At (-16, 0) the last
    // column falls on -16 + 15 + 1 = 0, just off the canvas, so nothing shows but the entry is
    // still made.
    for (const Case c : {Case{2040, 1220}, Case{-5, -3}, Case{-16, 0}, Case{2048, 1224}}) {
        SCOPED_TRACE(testing::Message() << c.lx << ", " << c.ly);
        clear_pictures();
        set_load_position(c.lx, c.ly);
        load_jpeg_picture("p.jpg");
        EXPECT_TRUE(hl::message_boxes().empty());
        ASSERT_EQ(find_picture("p"), 1);
        EXPECT_EQ(current_picture_rect().x1, c.lx);
        // The registered rectangle is not clipped: its last row is the load row plus 12 - 1, even
        // when that lies off the canvas.
        EXPECT_EQ(current_picture_rect().y2, c.ly + 11);
        std::int32_t wrong = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::int32_t cx = c.lx + x + 1, cy = c.ly + y + 1;
                if (cx < 1 || cx > CANVAS_WIDTH || cy < 1 || cy > CANVAS_HEIGHT) continue;
                wrong += get_canvas_pixel(cx, cy) != want[static_cast<std::size_t>(y) * 16 + x];
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(JpegReader, DrawPutsTheImageOnTheSurfaceClippedToIt) {
    ASSERT_TRUE(open_main_window("jpeg", 120, 90, 0));
    const std::vector<Color> want = make_file("p.jpg", 50, 40);
    // The first position holds the whole image; the second shows its columns 30 to 49 and rows 25
    // to 39; the third only its first 20 columns and rows.
    for (const auto& [x, y] : {std::pair{10, 20}, std::pair{-30, -25}, std::pair{100, 70}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        clear_to_color(BACKGROUND);
        draw_jpeg("p.jpg", x, y);
        std::int32_t wrong = 0;
        for (int sy = 0; sy < 90; ++sy)
            for (int sx = 0; sx < 120; ++sx) {
                // Surface position turned back into an image position; outside 0 to 49 and 0 to 39
                // the background must remain.
                const int ix = sx - x, iy = sy - y;
                const bool inside = ix >= 0 && ix < 50 && iy >= 0 && iy < 40;
                wrong += pixel_at(sx, sy) != (inside ? want[static_cast<std::size_t>(iy) * 50 + ix] : BACKGROUND);
            }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(find_picture("p"), 0);  // nothing is stored
}

// The odd height leaves 419 rows to share, so halving must round down. The image then covers
// columns 270 to 369 and rows 209 to 269, and the pixels just beyond its edges must be background.
TEST_F(JpegReader, CentredOnA640WideSurfaceA100WideImageStartsAt270) {
    ASSERT_TRUE(open_main_window("jpeg", 640, 480, 0));
    const std::vector<Color> want = make_file("p.jpg", 100, 61);
    clear_to_color(BACKGROUND);
    draw_jpeg_centred("p.jpg");
    EXPECT_EQ(pixel_at(270, 209), want[0]);  // (480 - 61) div 2 = 209
    EXPECT_EQ(pixel_at(369, 269), want.back());
    EXPECT_EQ(pixel_at(269, 209), BACKGROUND);
    EXPECT_EQ(pixel_at(370, 269), BACKGROUND);
    EXPECT_EQ(pixel_at(270, 208), BACKGROUND);
}

// The last column of tiles shows only 40 of its 300 columns and the last row only 80 of its 200
// rows, so clipping at both edges is covered too.
TEST_F(JpegReader, TiledCoversTheSurfaceAsIfEachTileWereDecoded) {
    ASSERT_TRUE(open_main_window("jpeg", 640, 480, 0));
    const std::vector<Color> want = make_file("p.jpg", 300, 200);
    clear_to_color(BACKGROUND);
    draw_jpeg_tiled("p.jpg");
    EXPECT_TRUE(hl::message_boxes().empty());
    // Tiles at x = 0, 300, 600 and y = 0, 200, 400: every pixel is the tile's.
    std::int32_t wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) wrong += pixel_at(x, y) != want[static_cast<std::size_t>(y % 200) * 300 + x % 300];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixel_at(600, 400), want[0]);

    // The same picture as the separate draws the tiling stands for.
    const platform::Bitmap tiled = hl::window_pixels();
    // The tiled result is already copied, so the surface can be cleared and drawn again for the
    // comparison.
    clear_to_color(BACKGROUND);
    for (int y : {0, 200, 400})
        for (int x : {0, 300, 600}) draw_jpeg("p.jpg", x, y);
    EXPECT_EQ(hl::window_pixels().pixels, tiled.pixels);
}

// Only the first 120 of 130 columns show, so x needs no remainder; the tiles start at rows 0, 40
// and 80, the last one cut to 10 rows.
TEST_F(JpegReader, TilingAnImageWiderThanTheSurfaceDrawsOneColumn) {
    ASSERT_TRUE(open_main_window("jpeg", 120, 90, 0));
    const std::vector<Color> want = make_file("p.jpg", 130, 40);
    clear_to_color(BACKGROUND);
    draw_jpeg_tiled("p.jpg");
    std::int32_t wrong = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) wrong += pixel_at(x, y) != want[static_cast<std::size_t>(y % 40) * 130 + x];
    EXPECT_EQ(wrong, 0);
}

TEST_F(JpegReader, RefusedFilesDrawNothingAndTilingEnds) {
    ASSERT_TRUE(open_main_window("jpeg", 120, 90, 0));
    Bytes zero_width = encode_test_jpeg(8, 8);
    const std::uint8_t frame_marker[] = {0xFF, 0xC0};
    // Finds the baseline frame header. After the two marker bytes come two of length, one of
    // precision, two of height and two of width, so the width is at offsets 7 and 8.
    const std::size_t sof = static_cast<std::size_t>(
        std::search(zero_width.begin(), zero_width.end(), std::begin(frame_marker), std::end(frame_marker)) -
        zero_width.begin());
    zero_width[sof + 7] = zero_width[sof + 8] = 0;
    test_support::write_file(dir / "zero.jpg", zero_width);
    // A folder with a picture's name exists but cannot be read as a file, which gives the other
    // message.
    std::filesystem::create_directories(dir / "folder.jpg");
    clear_to_color(BACKGROUND);
    const platform::Bitmap before = hl::window_pixels();

    // With a width of 0 a tile step would never advance, so the refusal has to end the tiling
    // before it starts.
    draw_jpeg_tiled("zero.jpg");
    draw_jpeg_centred("zero.jpg");
    draw_jpeg_tiled("folder.jpg");
    load_jpeg_picture("folder.jpg");

    std::vector<std::string> texts;
    for (const hl::MessageBoxRecord& box : hl::message_boxes()) texts.push_back(box.text);
    // One message per call, in call order: tiling reports once, not once per tile.
    EXPECT_EQ(texts, (std::vector<std::string>{"Cannot load jpeg file zero.jpg (its size is 0x8)",
                                               "Cannot load jpeg file zero.jpg (its size is 0x8)",
                                               "Could not open jpeg file folder.jpg",
                                               "Could not open jpeg file folder.jpg"}));
    EXPECT_EQ(hl::window_pixels().pixels, before.pixels);
    EXPECT_EQ(find_picture("folder"), 0);
}

}  // namespace
}  // namespace diridodur
