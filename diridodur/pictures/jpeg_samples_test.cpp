// The sample files of tests/samples/jpeg: per file the size the probe finds and
// either the pixels libjpeg-turbo's djpeg decodes from it (as a hash) in the canvas
// and on the surface, or the message that refuses it with nothing registered.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/jpeg_fitted.h"
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // its reset, between cases
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/jpeg_reader_internal.h"  // its reset, between samples
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // picture_count: a refused load leaves no entry
#include "diridodur/platform/display/headless/headless.h"
#include "tests/sample_table.h"
#ifdef _WIN32
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/codecs/jpeg_decoder.h"
#endif

namespace diridodur {
namespace {

namespace hl = platform::headless;

// x = 0 so that the 2048-wide sample fits; y not 0 so that rows must land right.
constexpr std::int32_t LOAD_X = 0, LOAD_Y = 7;
constexpr std::int32_t DRAW_X = 5, DRAW_Y = 3;

struct Row {
    std::string name;
    std::int32_t width = 0, height = 0;
    std::uint64_t hash = 0;  // when message is empty
    std::string message;
};

std::vector<Row> read_expected() {
    std::vector<Row> rows;
    for (const std::string& line : test_support::expected_lines("jpeg")) {
        std::istringstream fields(line);
        Row r;
        std::string kind, rest;
        fields >> r.name >> r.width >> r.height >> kind;
        std::getline(fields >> std::ws, rest);
        if (kind == "hash") r.hash = std::stoull(rest, nullptr, 16);
        else r.message = rest;
        rows.push_back(r);
    }
    return rows;
}

Color marker(std::int32_t x, std::int32_t y) { return 0x5A000000u | test_support::sample_marker(x, y); }

std::vector<std::string> messages_since(std::size_t before) {
    return test_support::messages_since(before, "Jpeg Files");
}

class JpegSamples : public test_support::SampleFolderTest {
protected:
    void SetUp() override {
        SampleFolderTest::SetUp();
        reset_jpeg_probe_state();
        reset_jpeg_reader_state();
        ASSERT_TRUE(open_main_window("jpeg", 1024, 768, 0));
        enter_samples("jpeg");
    }
};

TEST_F(JpegSamples, EverySampleProbesAndLoadsToLibjpegTurbosPixelsOrIsRefused) {
    const std::vector<Row> rows = read_expected();
    ASSERT_GE(rows.size(), 20u);
    // Region the refused loads must leave alone: where a 128 x 80 picture would go.
    constexpr std::int32_t GUARD_W = 128, GUARD_H = 80;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string base = row.name.substr(0, row.name.size() - 4);

        probe_jpeg_size("baseline_640x480.jpg");  // a previous answer must not survive
        probe_jpeg_size(row.name);
        EXPECT_EQ(jpeg_width(), row.width);
        EXPECT_EQ(jpeg_height(), row.height);

        clear_pictures();
        for (std::int32_t y = 1; y <= GUARD_H; ++y)
            for (std::int32_t x = 1; x <= GUARD_W; ++x) set_canvas_pixel(LOAD_X + x, LOAD_Y + y, marker(x, y));
        set_load_position(LOAD_X, LOAD_Y);
        std::size_t before = hl::message_boxes().size();
        load_jpeg_picture(row.name);
        const std::vector<std::string> shown = messages_since(before);
        EXPECT_EQ(jpeg_width(), row.width);  // the load probed the file again
        EXPECT_EQ(jpeg_height(), row.height);

        auto canvas_at = [](std::int64_t x, std::int64_t y) {
            return get_canvas_pixel(static_cast<std::int32_t>(LOAD_X + x + 1), static_cast<std::int32_t>(LOAD_Y + y + 1));
        };
        // The fitted load, in a box the picture fits, accepts and refuses the same files
        // with the same messages, and shows the same pixels.
        auto fitted_agrees = [&](std::uint64_t canvas_hash) {
            SCOPED_TRACE("fitted");
            const std::size_t from = hl::message_boxes().size();
            const std::int32_t entries = picture_count();
            const FittedLoad f = load_jpeg_fitted(row.name, "fitted", CANVAS_WIDTH, CANVAS_HEIGHT - LOAD_Y);
            if (!row.message.empty()) {
                EXPECT_FALSE(f.loaded);
                EXPECT_EQ(messages_since(from), std::vector<std::string>{row.message});
                EXPECT_EQ(picture_count(), entries);
                return;
            }
            EXPECT_TRUE(messages_since(from).empty());
            ASSERT_TRUE(f.loaded);
            EXPECT_EQ(f.width, row.width);
            EXPECT_EQ(f.height, row.height);
            EXPECT_EQ(test_support::fnv_hash(row.width, row.height, canvas_at), canvas_hash);
        };

        if (!row.message.empty()) {
            EXPECT_EQ(shown, std::vector<std::string>{row.message});
            EXPECT_EQ(find_picture(base), 0) << "a refused file registered a picture";
            std::int32_t changed = 0;
            for (std::int32_t y = 1; y <= GUARD_H; ++y)
                for (std::int32_t x = 1; x <= GUARD_W; ++x)
                    changed += get_canvas_pixel(LOAD_X + x, LOAD_Y + y) != marker(x, y);
            EXPECT_EQ(changed, 0) << "a refused file changed the canvas";

            before = hl::message_boxes().size();
            draw_jpeg(row.name, DRAW_X, DRAW_Y);
            EXPECT_EQ(messages_since(before), std::vector<std::string>{row.message});
            fitted_agrees(0);
            continue;
        }

        EXPECT_TRUE(shown.empty());
        ASSERT_EQ(find_picture(base), 1);
        const PictureRect r = current_picture_rect();
        EXPECT_EQ(r.x1, LOAD_X);
        EXPECT_EQ(r.y1, LOAD_Y);
        EXPECT_EQ(r.x2, LOAD_X + row.width - 1);
        EXPECT_EQ(r.y2, LOAD_Y + row.height - 1);
        const std::uint64_t in_canvas = test_support::fnv_hash(row.width, row.height, canvas_at);
#ifdef _WIN32
        // The table holds djpeg's pixels; WIC's decoder rounds its own way, so here the
        // canvas must hold what WIC decodes from the file, one to one.
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(platform::read_whole_file(row.name, 1u << 28, bytes), platform::WholeFile::read);
        std::vector<Color> decoded(static_cast<std::size_t>(row.width) * row.height);
        ASSERT_EQ(platform::decode_jpeg(bytes.data(), bytes.size(), row.width, row.height, decoded.data()),
                  platform::JpegDecode::ok);
        const std::uint64_t expected = test_support::fnv_hash(row.width, row.height, [&](std::int64_t x, std::int64_t y) {
            return decoded[static_cast<std::size_t>(y) * row.width + x] & 0x00FFFFFFu;
        });
#else
        const std::uint64_t expected = row.hash;
#endif
        EXPECT_EQ(in_canvas, expected) << std::hex << "canvas hash " << in_canvas;
        fitted_agrees(in_canvas);

        if (row.width + DRAW_X > screen_width() || row.height + DRAW_Y > screen_height()) continue;
        draw_jpeg(row.name, DRAW_X, DRAW_Y);
        auto surface_at = [](std::int64_t x, std::int64_t y) {
            return test_support::pixel_at(static_cast<int>(DRAW_X + x), static_cast<int>(DRAW_Y + y));
        };
        const std::uint64_t on_surface = test_support::fnv_hash(row.width, row.height, surface_at);
        EXPECT_EQ(on_surface, expected) << std::hex << "surface hash " << on_surface;
    }
}

}  // namespace
}  // namespace diridodur
