/*
 * Checks the fitted JPEG load from a file on disk to the pixels on the canvas. Expected pictures
 * are built independently: decoded() asks the codec for the scaled size, resample_colours reduces
 * the result, and the outcome must match the drawn pixels exactly. Orientation is tested by
 * inserting an Exif segment into a plain JPEG and mapping upright pixels back to stored ones.
 * Refusals are judged by the return value, the message boxes and the picture table. The fixture
 * empties the picture table before a test, and the tests set the load position before comparing
 * canvas places.
 */
#include "diridodur/pictures/jpeg_fitted.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <turbojpeg.h>
#endif

#include <filesystem>
#include <vector>

#include "diridodur/pictures/jpeg_orientation.h"
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_pixels.h"
#include "diridodur/pictures/picture_scaling.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/codecs/jpeg_decoder.h"
#include "tests/jpeg_fixture.h"
#include "tests/support.h"
#include "diridodur/pictures/picture_store_internal.h"  // picture_count: a refused load leaves no entry

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::Bytes;
using test_support::encode_test_jpeg;


// What libjpeg-turbo decodes at the scaled size dw x dh (WIC: the full size).
std::vector<Color> decoded(const Bytes& jpeg, int dw, int dh) {
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    std::vector<Color> out(static_cast<std::size_t>(dw) * dh);
#ifdef _WIN32
    EXPECT_EQ(platform::decode_jpeg(jpeg.data(), jpeg.size(), dw, dh, out.data()), platform::JpegDecode::ok);
#else
    tjhandle tj = tjInitDecompress();
    // The codec picks the largest scaled size that fits into dw x dh, so passing the exact size of
    // a scaling factor selects that factor. The row pitch dw * 4 and the cast rely on a Color
    // being four bytes with red in the first.
    EXPECT_EQ(tjDecompress2(tj, jpeg.data(), jpeg.size(), reinterpret_cast<unsigned char*>(out.data()), dw, dw * 4, dh,
                            TJPF_RGBX, 0),
              0);
    tjDestroy(tj);
#endif
    // The fourth byte of TJPF_RGBX carries no colour, so it is cleared; otherwise equal colours
    // could compare as different.
    for (Color& c : out) c &= 0xFFFFFF;
    return out;
}

// An Exif segment recording the orientation, put right after the start of the image,
// its TIFF block in the byte order asked for.
Bytes with_orientation(const Bytes& jpeg, int orientation, bool little) {
    // Splits a 16-bit value in the chosen byte order: 0x0112 becomes 12 01 when little-endian and
    // 01 12 when big-endian.
    auto u16 = [&](int v) {
        return little ? Bytes{std::uint8_t(v), std::uint8_t(v >> 8)} : Bytes{std::uint8_t(v >> 8), std::uint8_t(v)};
    };
    Bytes tiff = little ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
    auto add = [&](const Bytes& b) { tiff.insert(tiff.end(), b.begin(), b.end()); };
    add(u16(42));
    // Offset of the first directory, counted from the start of the TIFF block: 8, directly behind
    // this header.
    add(little ? Bytes{8, 0, 0, 0} : Bytes{0, 0, 0, 8});
    add(u16(2));  // two entries: a width tag first, then the orientation
    // An entry takes 12 bytes: tag 2, type 2, count 4, value 4. The value 99 is no valid
    // orientation, so a parser that took the first entry without looking at its tag would be
    // caught.
    add(u16(0x0100)), add(u16(3)), add(little ? Bytes{1, 0, 0, 0} : Bytes{0, 0, 0, 1}), add(u16(99)), add(u16(0));
    // A 16-bit value fills the first two bytes of the four-byte value field in both byte orders;
    // the zero after it is padding.
    add(u16(0x0112)), add(u16(3)), add(little ? Bytes{1, 0, 0, 0} : Bytes{0, 0, 0, 1}), add(u16(orientation)),
        add(u16(0));
    // Offset of the next directory; zero ends the chain.
    add({0, 0, 0, 0});
    Bytes segment = {0xFF, 0xE1};
    // The length counts its own two bytes and the six of the Exif identifier, but not the FF E1
    // marker. The TIFF block has 8 + 2 + 24 + 4 = 38 bytes, which gives 46.
    const std::size_t length = 2 + 6 + tiff.size();
    segment.push_back(std::uint8_t(length >> 8));
    segment.push_back(std::uint8_t(length));
    for (char c : std::string("Exif")) segment.push_back(std::uint8_t(c));
    segment.push_back(0);
    segment.push_back(0);
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The first two bytes are the start-of-image marker, which has to stay in front of the new
    // segment.
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

class JpegFitted : public test_support::HeadlessTest {
protected:
    // The base set-up runs first. The table is emptied because the tests look pictures up by name
    // and one expects a count of zero.
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        dir = test_support::scratch_dir("jpeg_fitted");
    }
    std::string write(const std::string& name, const Bytes& b) {
        test_support::write_file(dir / name, b);
        return (dir / name).string();
    }
    std::filesystem::path dir;
};

// Compares the load with a separate decode and reduction. A wrong scaling factor or a second
// reduction would change the pixels even where the final size is right.
TEST_F(JpegFitted, DecodesAtTheSmallestScaleNotBelowTheBoxAndReducesTheRestOnce) {
    const Bytes jpeg = encode_test_jpeg(640, 480);
    const std::string path = write("photo.jpg", jpeg);
    struct Case {
        int max_w, max_h;
        int want_w, want_h;  // the fitted size
        int scaled_w, scaled_h;  // the scaling factor's size the reduction starts from
    };
    // The tighter side decides the fitted size: for 100 x 80, 640 / 100 = 6.4 exceeds 480 / 80 =
    // 6, so the result is 100 x 75. One eighth would give 80 x 60, which is too small, so two
    // eighths, 160 x 120, is the start. For 500 x 375, six eighths gives 480 x 360, again too
    // small, hence 560 x 420.
    const Case cases[] = {
        {100, 80, 100, 75, 160, 120},   // 1/4, then reduced
        {160, 120, 160, 120, 160, 120}, // exactly 1/4: nothing to reduce
        {700, 500, 640, 480, 640, 480}, // fits: the full size, never enlarged
        {500, 500, 500, 375, 560, 420}, // 7/8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "into " << c.max_w << " x " << c.max_h);
        // The same name is loaded in each pass, so the entry of the previous pass is removed
        // first.
        clear_pictures();
        set_load_position(3, 400);
        const FittedLoad f = load_jpeg_fitted(path, "shown", c.max_w, c.max_h);
        ASSERT_TRUE(f.loaded);
        EXPECT_EQ(f.file_width, 640);
        EXPECT_EQ(f.file_height, 480);
        EXPECT_EQ(f.width, c.want_w);
        EXPECT_EQ(f.height, c.want_h);
#ifdef _WIN32
        // WIC has no scaling factors: the whole photo is decoded and reduced once.
        const int scaled_w = 640, scaled_h = 480;
#else
        const int scaled_w = c.scaled_w, scaled_h = c.scaled_h;
#endif
        const std::vector<Color> scaled = decoded(jpeg, scaled_w, scaled_h);
        std::vector<Color> want(static_cast<std::size_t>(c.want_w) * c.want_h);
        // Reduces the whole scaled picture to the wanted size in one step; both buffers are
        // packed, so their strides equal their widths.
        resample_colours(scaled.data(), scaled_w, scaled_h, scaled_w, c.want_w, c.want_h, 0, 0, c.want_w, c.want_h,
                         want.data(), c.want_w);
        int w = 0, h = 0;
        const std::vector<Color> got = test_support::drawn_pixels("shown", w, h);
        EXPECT_EQ(w, c.want_w);
        EXPECT_EQ(h, c.want_h);
        // Equality is exact, without tolerance, and wrapped in a bool so that a failure does not
        // print the pixel vectors.
        EXPECT_TRUE(got == want);
        // The load position is the corner before the first pixel: (3, 400) puts that pixel at
        // column 4, row 401.
        EXPECT_EQ(get_canvas_pixel(4, 401), want[0]);  // from the load position on
        EXPECT_TRUE(hl::message_boxes().empty());
    }
}

// Loads one small photo untagged as the reference, then with orientations 1 to 8 in both byte
// orders. The sides differ, 16 x 8, so a missing swap of width and height shows in the sizes.
TEST_F(JpegFitted, TurnsThePhotoAsItsExifOrientationSays) {
    const Bytes plain = encode_test_jpeg(16, 8);
    set_load_position(0, 0);
    ASSERT_TRUE(load_jpeg_fitted(write("plain.jpg", plain), "plain", 100, 100).loaded);
    int w = 0, h = 0;
    const std::vector<Color> stored = test_support::drawn_pixels("plain", w, h);
    ASSERT_EQ(w, 16);
    // Where upright pixel (x, y) comes from in the stored picture, by orientation.
    auto source = [](int o, int x, int y) -> std::pair<int, int> {
        // For orientation 6 the upright pixel (0, 0) comes from stored (0, 7), the bottom left
        // corner, which is a quarter turn clockwise. For 8 it comes from (15, 0), the top right
        // corner.
        switch (o) {
            case 2: return {15 - x, y};
            case 3: return {15 - x, 7 - y};
            case 4: return {x, 7 - y};
            case 5: return {y, x};
            case 6: return {y, 7 - x};
            case 7: return {15 - y, 7 - x};
            case 8: return {15 - y, x};
            default: return {x, y};
        }
    };
    for (int o = 1; o <= 8; ++o) {
        for (bool little : {true, false}) {
            SCOPED_TRACE(testing::Message() << "orientation " << o << (little ? " II" : " MM"));
            const Bytes tagged = with_orientation(plain, o, little);
            EXPECT_EQ(jpeg_orientation(tagged.data(), tagged.size()), o);
            set_load_position(0, 100);
            // The box is larger than the photo either way round, so nothing is scaled and pixels
            // can be compared one to one.
            const FittedLoad f = load_jpeg_fitted(write("tagged.jpg", tagged), "tagged", 100, 100);
            ASSERT_TRUE(f.loaded);
            EXPECT_EQ(f.orientation, o);
            const bool swap = o >= 5;
            // The reported file size is that of the upright picture, not of the stored one.
            EXPECT_EQ(f.file_width, swap ? 8 : 16);
            EXPECT_EQ(f.file_height, swap ? 16 : 8);
            int ow = 0, oh = 0;
            // An assertion on the sizes follows, because the loop below indexes both vectors by
            // them.
            const std::vector<Color> got = test_support::drawn_pixels("tagged", ow, oh);
            ASSERT_EQ(ow, swap ? 8 : 16);
            ASSERT_EQ(oh, swap ? 16 : 8);
            int wrong = 0;
            for (int y = 0; y < oh; ++y)
                for (int x = 0; x < ow; ++x) {
                    const auto [sx, sy] = source(o, x, y);
                    // Mismatches are counted, so a wrong turn gives one failure instead of one per
                    // pixel.
                    wrong += got[static_cast<std::size_t>(y) * ow + x] != stored[static_cast<std::size_t>(sy) * 16 + sx];
                }
            EXPECT_EQ(wrong, 0);
            clear_pictures();
        }
    }
    // Upright 8 x 16 fitted into 4 x 4 is 2 x 4.
    const Bytes turned = with_orientation(plain, 6, true);
    // The box applies to the upright sides: 16 to 4 is a reduction by 4, so the width 8 becomes 2.
    // Fitting the stored 16 x 8 and forgetting the turn would give 4 x 2.
    const FittedLoad f = load_jpeg_fitted(write("turned.jpg", turned), "turned", 4, 4);
    EXPECT_EQ(f.width, 2);
    EXPECT_EQ(f.height, 4);
    // Decoded whole, it stands as the fitted load shows it at its own size.
    set_load_position(200, 0);
    ASSERT_TRUE(load_jpeg_fitted(write("turned.jpg", turned), "upright", 100, 100).loaded);
    PicturePixels whole;
    // The full decoder has to apply the orientation too, or the same file would stand differently
    // by the two routes.
    ASSERT_TRUE(decode_picture_full(dir / "turned.jpg", whole));
    EXPECT_EQ(whole.width, 8);
    EXPECT_EQ(whole.height, 16);
    int uw = 0, uh = 0;
    EXPECT_TRUE(whole.pixels == test_support::drawn_pixels("upright", uw, uh));
    // No Exif segment, a broken one: as stored.
    EXPECT_EQ(jpeg_orientation(plain.data(), plain.size()), 1);
    Bytes broken = with_orientation(plain, 6, true);
    // Byte 4 is the high byte of the segment length, behind the start of image and FF E1: 46
    // becomes 0x7F2E, or 32558.
    broken[4] = 0x7F;  // the segment claims to run far past the file's end
    EXPECT_EQ(jpeg_orientation(broken.data(), broken.size()), 1);
}

// Covers a file that is no JPEG, a missing one and one cut in half, then a good file with nowhere
// to put it.
TEST_F(JpegFitted, RefusesWhatTheReaderRefusesAndRegistersNothing) {
    Bytes cut = encode_test_jpeg(64, 48);
    cut.resize(cut.size() / 2);
    const std::string paths[] = {write("text.jpg", Bytes{'h', 'e', 'l', 'l', 'o'}), (dir / "missing.jpg").string(),
                                 write("cut.jpg", cut)};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Boxes pile up over the passes, so the test looks for exactly one more than before.
        const std::size_t boxes = hl::message_boxes().size();
        const FittedLoad f = load_jpeg_fitted(path, "shown", 100, 100);
        EXPECT_FALSE(f.loaded);
        EXPECT_EQ(find_picture("shown"), 0);
        // This has to be an assertion: back() on an empty list is undefined.
        ASSERT_EQ(hl::message_boxes().size(), boxes + 1);
        EXPECT_EQ(hl::message_boxes().back().caption, "Jpeg Files");
    }
    // An empty box, or no canvas room below the load position.
    const std::string good = write("good.jpg", encode_test_jpeg(8, 8));
    EXPECT_FALSE(load_jpeg_fitted(good, "shown", 0, 10).loaded);
    // Canvas rows count from 1, so the first picture row would be CANVAS_HEIGHT + 1, just below
    // the last one.
    set_load_position(0, CANVAS_HEIGHT);
    EXPECT_FALSE(load_jpeg_fitted(good, "shown", 10, 10).loaded);
    // Counts the whole table, so an entry left under some other name would show as well.
    EXPECT_EQ(picture_count(), 0);
}

}  // namespace
}  // namespace diridodur
