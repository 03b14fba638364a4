// The sample files of tests/samples/ixo: per file the messages the reader gives, the
// size the picture is registered with and what ends up in the canvas, against the
// hashes make_samples.py computed from the pictures it encoded.

#include <gtest/gtest.h>

#include <vector>

#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/ixo_reader_internal.h"  // its reset, between samples
#include "diridodur/pictures/picture_store.h"
#include "tests/sample_table.h"
#include "diridodur/pictures/picture_store_internal.h"  // each sample starts from no ixo size
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/graphics/base_directory.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

// The two offsets differ, so mixing up x and y shows in the rectangle.
constexpr std::int32_t LOAD_X = 3, LOAD_Y = 5;
constexpr std::int32_t MARKED_W = 300, MARKED_H = 40;  // covers every sample's area

class IxoReaderSamples : public test_support::SampleFolderTest {
protected:
    void SetUp() override {
        SampleFolderTest::SetUp();
        // The reader opens files relative to the current directory, so the samples can be loaded
        // by bare name only from their own folder.
        enter_samples("ixo");
    }
};

TEST_F(IxoReaderSamples, EverySampleGivesItsMessagesSizeAndCanvasPixels) {
    auto invalid = [](const std::string& name) {
        return std::vector<std::string>{"Could not open file " + name + ".ixo,it contains an invalid id"};
    };
    // An empty list means the load must stay silent, as for the two cut-off files that still count
    // as pictures. The list is built inside the test because the text for the missing file
    // contains the current directory, which SetUp has set by then.
    const std::vector<test_support::SampleCase> cases = {
        {"example_ixo", {}},
        {"example_ixo1", {}},
        {"example_ixo2", {}},
        {"photo_ixo1_37x23", {}},
        {"wide_ixo2_300x4", {}},
        {"statements_ixo_12x9", {}},
        {"length_after_width", {}},
        {"cut_in_command", {}},
        {"cut_in_statement", {}},
        {"too_many_values", invalid("too_many_values")},
        {"braces_only", {}},
        {"cut_in_identifier", invalid("cut_in_identifier")},
        {"capital_identifier", invalid("capital_identifier")},
        {"long_identifier", invalid("long_identifier")},
        {"no_header", invalid("no_header")},
        {"empty", invalid("empty")},
        {"binary_junk", invalid("binary_junk")},
        {"missing",
         {"Could not open file missing.ixo", "This error might be caused by the patch to ixofiles! (" +
                                                 platform::current_directory() + PATH_SEPARATOR + "missing.ixo)"}},
    };
    // The order counts: clear_pictures zeroes the ixo size, so 7 x 5 is set after it, and a file
    // that gives no size is registered with that. The markers depend on the position, so pixels
    // left untouched still have a definite value in the hash.
    auto prepare = [] {
        clear_pictures();
        reset_ixo_reader_state();
        for (std::int32_t y = 1; y <= MARKED_H; ++y)
            for (std::int32_t x = 1; x <= MARKED_W; ++x)
                set_canvas_pixel(LOAD_X + x, LOAD_Y + y, test_support::sample_marker(x, y));
        set_ixo_size(7, 5);
        set_load_position(LOAD_X, LOAD_Y);
    };
    test_support::run_sample_table("ixo", cases, "Error", prepare, load_ixo_picture,
                                   [](const std::string& name, const test_support::SampleSize& e) {
        // The index is 1 because prepare emptied the store before the load.
        EXPECT_EQ(find_picture(name), 1);
        const PictureRect r = current_picture_rect();
        EXPECT_EQ(r.x1, LOAD_X);
        EXPECT_EQ(r.y1, LOAD_Y);
        // The far corner is inclusive: a width of 7 at LOAD_X 3 ends at 9.
        EXPECT_EQ(r.x2, LOAD_X + e.width - 1);
        EXPECT_EQ(r.y2, LOAD_Y + e.height - 1);
        // The hash counts from 0 while the first picture pixel lies one past the load position, so
        // (0, 0) reads canvas (4, 6). Only the registered area is covered; a pixel drawn beyond it
        // goes unnoticed here.
        const std::uint64_t hash = test_support::fnv_hash(e.width, e.height, [](std::int64_t x, std::int64_t y) {
            return get_canvas_pixel(static_cast<std::int32_t>(LOAD_X + 1 + x),
                                    static_cast<std::int32_t>(LOAD_Y + 1 + y));
        });
        EXPECT_EQ(hash, e.hash) << std::hex << "expected " << e.hash;
    });
}

}  // namespace
}  // namespace diridodur
