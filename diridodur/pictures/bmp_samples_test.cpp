// The sample files of tests/samples/bmp: per file the messages the reader gives and
// what ends up in the canvas, against the hashes make_samples.py computed from the
// pixels it wrote; and the files ImageMagick wrote, against ImageMagick's own PNGs.

#include <gtest/gtest.h>

#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/codecs/png_file.h"
#include "tests/sample_table.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

// Different and not 0, so swapped axes or an ignored load position move the picture; the first
// pixel belongs at canvas (4, 6).
constexpr std::int32_t LOAD_X = 3, LOAD_Y = 5;

// Brings a 64-bit sum into 32 bits modulo 2^32, as the loader does with its edges. For
// extreme_sizes the last column edge 3 + 2147483647 - 1 = 2147483649 becomes -2147483647, where a
// 32-bit sum would overflow.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

class BmpReaderSamples : public test_support::SampleFolderTest {
protected:
    void SetUp() override {
        SampleFolderTest::SetUp();
        // The tests name the samples without a directory, so they have to run inside the sample
        // folder.
        enter_samples("bmp");
    }
};

const std::string DAMAGED_HEADER = " (it ends inside its header)";
const std::string DAMAGED_ROWS = " (it ends inside its pixel rows)";
// The info header's size is checked before any other field is decoded, so these files give this
// message alone.
const std::string CORE_HEADER = "Cannot load bmp files with a 12 byte header !";

TEST_F(BmpReaderSamples, EverySampleGivesItsMessagesAndItsCanvasPixels) {
    // Each entry is a sample's name and its messages in the order they must appear; an empty list
    // means the file loads silently. One file can give several, since the header check goes on
    // after a fault: size, emptiness, compression, depth. So huge_8bit reports its size first and
    // its 8 bits second.
    const std::vector<test_support::SampleCase> cases = {
        {"reset", {}},
        {"pad_w1", {}},
        {"pad_w2", {}},
        {"pad_w3", {}},
        {"pad_w4", {}},
        {"random_37x23", {}},
        {"offbits_1000", {}},
        {"offbits_26", {}},
        {"info108", {}},
        {"info124_gap", {}},
        {"core_header", {CORE_HEADER}},
        {"imagemagick_os2_24", {CORE_HEADER}},
        {"no_signature", {}},
        {"negative_height", {}},
        {"top_down_37x23", {}},
        {"tall_top_down", {"This BMP file is very large (1x770)"}},
        {"no_final_pad", {}},
        {"no_final_pad_top_down", {}},
        {"bits32", {"Cannot load 32 bit bmp files !"}},
        {"bits16", {"Cannot load 16 bit bmp files !"}},
        {"imagemagick_alpha32", {"Cannot load compressed bmp files !", "Cannot load 32 bit bmp files !"}},
        {"imagemagick_rgb565", {"Cannot load compressed bmp files !", "Cannot load 16 bit bmp files !"}},
        {"bits1", {"Cannot load 1 bit bmp files !"}},
        {"bits4", {"Cannot load 4 bit bmp files !"}},
        {"bits8", {"Cannot load 8 bit bmp files !"}},
        {"rle8", {"Cannot load compressed bmp files !", "Cannot load 8 bit bmp files !"}},
        {"bitfields24", {"Cannot load compressed bmp files !"}},
        {"wide_2049x1", {"This BMP file is very large (2049x1)"}},
        {"tall_1x770", {"This BMP file is very large (1x770)"}},
        {"huge_8bit", {"This BMP file is very large (4000x3000)", "Cannot load 8 bit bmp files !"}},
        {"extreme_sizes", {"This BMP file is very large (2147483647x2147483648)"}},
        {"zero_size", {"This BMP file is empty (0x0)"}},
        {"zero_width", {"This BMP file is empty (0x4)"}},
        {"negative_width", {"This BMP file is empty (-2x3)"}},
        {"truncated_header", {"Cannot load damaged bmp file truncated_header.bmp" + DAMAGED_HEADER}},
        {"empty", {"Cannot load damaged bmp file empty.bmp" + DAMAGED_HEADER}},
        {"truncated_rows", {"Cannot load damaged bmp file truncated_rows.bmp" + DAMAGED_ROWS}},
        {"short_last_row", {"Cannot load damaged bmp file short_last_row.bmp" + DAMAGED_ROWS}},
        {"header_only", {"Cannot load damaged bmp file header_only.bmp" + DAMAGED_ROWS}},
        {"missing", {"Could not open bmp file missing.bmp"}},
    };
    // A refused file leaves the header or the staging pixels as they were and is registered
    // regardless, so its result is predictable only from a known starting state.
    auto prepare = [] {
        clear_pictures();
        // Sets the header that samples without a whole one, such as missing and empty, are then
        // registered with. It comes before the markers, which its pixels would otherwise partly
        // overwrite.
        read_bmp("reset.bmp");
        for (std::int32_t y = 1; y <= STAGING_HEIGHT; ++y)
            for (std::int32_t x = 1; x <= STAGING_WIDTH; ++x) set_bmp_pixel(x, y, test_support::sample_marker(x, y));
        set_load_position(LOAD_X, LOAD_Y);
    };
    // The same checks serve accepted and refused samples, as a load ends in a registered picture
    // either way.
    test_support::run_sample_table("bmp", cases, "Bmp Files", prepare, load_bmp_picture,
                                   [](const std::string& name, const test_support::SampleSize& e) {
        EXPECT_EQ(bmp_width(), e.width);
        EXPECT_EQ(bmp_height(), e.height);
        // The store was emptied beforehand, so the sample is its first entry, even when refused.
        EXPECT_EQ(find_picture(name), 1);
        const PictureRect r = current_picture_rect();
        EXPECT_EQ(r.x1, LOAD_X);
        EXPECT_EQ(r.y1, LOAD_Y);
        // Sizes of 0 or less go through the same sum: a width of -2 gives 3 - 2 - 1 = 0, left of
        // the first edge.
        EXPECT_EQ(r.x2, wrap(std::int64_t{LOAD_X} + e.width - 1));
        EXPECT_EQ(r.y2, wrap(std::int64_t{LOAD_Y} + e.height - 1));
        // Only the part inside the canvas.
        const std::int64_t w = std::min<std::int64_t>(e.width, CANVAS_WIDTH - LOAD_X);
        // Besides staying on the canvas, the limit keeps the hash of extreme_sizes from running
        // over some two thousand million rows.
        const std::int64_t h = std::min<std::int64_t>(e.height, CANVAS_HEIGHT - LOAD_Y);
        // The hash counts pixels from 0 and the canvas from the corner before the picture, hence
        // the added 1: (0, 0) is read at (4, 6). For a refused sample it covers the markers and
        // the black beyond the staging area.
        const std::uint64_t hash = test_support::fnv_hash(w, h, [](std::int64_t x, std::int64_t y) {
            return get_canvas_pixel(static_cast<std::int32_t>(LOAD_X + 1 + x),
                                    static_cast<std::int32_t>(LOAD_Y + 1 + y));
        });
        EXPECT_EQ(hash, e.hash) << std::hex << "expected " << e.hash;
    });

    // After all of them the store still works as usual.
    clear_pictures();
    load_bmp_picture("random_37x23");
    // 37 columns, so the edges lie 36 apart.
    EXPECT_EQ(picture_info("random_37x23", "SIZEX"), 36);
}

TEST_F(BmpReaderSamples, ImageMagickFilesLoadToImageMagicksPixels) {
    struct Case {
        const char* name;
        std::int32_t width, height;
    };
    // Rows stored bottom row first, top row first (a negative height), and after the
    // 124-byte header ImageMagick writes by default.
    for (const Case& c : {Case{"imagemagick_61x37", 61, 37}, Case{"imagemagick_top_down_45x29", 45, 29},
                          Case{"imagemagick_v5_37x21", 37, 21}}) {
        SCOPED_TRACE(c.name);
        platform::Bitmap reference;
        ASSERT_TRUE(platform::read_png(std::string(c.name) + ".png", reference));
        // The size has to match before the loop below, which computes its index into the reference
        // pixels from c.width and c.height.
        ASSERT_EQ(reference.width, c.width);
        ASSERT_EQ(reference.height, c.height);
        clear_pictures();
        set_load_position(10, 20);
        // Boxes from earlier files stay recorded, so only the growth in their number counts.
        const std::size_t before = hl::message_boxes().size();
        load_bmp_picture(c.name);
        EXPECT_EQ(hl::message_boxes().size(), before);
        int wrong = 0;
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x) {
                // The mask drops the reference's top byte, which a canvas colour from a 24-bit
                // file has as 0. The reference counts pixels from 0, the canvas from 1 past the
                // load position.
                const Color want = reference.pixels[static_cast<std::size_t>(y) * c.width + x] & 0xFFFFFF;
                const Color got = get_canvas_pixel(10 + x + 1, 20 + y + 1);
                // The counter rises with every wrong pixel, but only the first five are printed,
                // so a file read in the wrong row order does not flood the log.
                if (got != want && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got << " != " << want;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(picture_info(c.name, "SIZEX"), c.width - 1);
        EXPECT_EQ(picture_info(c.name, "SIZEY"), c.height - 1);
    }
}

}  // namespace
}  // namespace diridodur
