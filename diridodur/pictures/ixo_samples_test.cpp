// The sample files of tests/samples/ixo: per file the messages the reader gives, the
// size the picture is registered with and what ends up in the canvas, against the
// hashes make_samples.py computed from the pictures it encoded.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/ixo_reader_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"
#include "diridodur/platform/headless/headless.h"
#include "diridodur/platform/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

constexpr std::int32_t LOAD_X = 3, LOAD_Y = 5;
constexpr std::int32_t MARKED_W = 300, MARKED_H = 40;  // covers every sample's area

struct Expected {
    std::int32_t width = 0, height = 0;
    std::uint64_t hash = 0;
};

std::map<std::string, Expected> read_expected() {
    std::map<std::string, Expected> out;
    std::ifstream in(test_support::source_path("tests/samples/ixo/expected.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, hash;
        Expected e;
        fields >> name >> e.width >> e.height >> hash;
        e.hash = std::stoull(hash, nullptr, 16);
        out[name] = e;
    }
    return out;
}

// The marker make_samples.py assumes in every pixel of the area before a load, with
// x, y counted from 1 at the load position.
Color marker(std::int32_t x, std::int32_t y) { return static_cast<Color>((x << 12) | y); }

std::uint64_t canvas_hash(std::int32_t width, std::int32_t height) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::int32_t y = 1; y <= height; ++y)
        for (std::int32_t x = 1; x <= width; ++x) {
            h ^= get_canvas_pixel(LOAD_X + x, LOAD_Y + y);
            h *= 0x100000001B3ull;
        }
    return h;
}

class IxoReaderSamples : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        previous_dir = platform::current_directory();
        ASSERT_TRUE(platform::set_current_directory(test_support::source_path("tests/samples/ixo")));
    }
    void TearDown() override { platform::set_current_directory(previous_dir); }
    std::string previous_dir;
};

TEST_F(IxoReaderSamples, EverySampleGivesItsMessagesSizeAndCanvasPixels) {
    struct Case {
        const char* name;
        std::vector<std::string> messages;
    };
    auto invalid = [](const std::string& name) {
        return std::vector<std::string>{"Could not open file " + name + ".ixo,it contains an invalid id"};
    };
    const Case cases[] = {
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
                                                 test_support::source_path("tests/samples/ixo") + "/missing.ixo)"}},
    };
    const std::map<std::string, Expected> expected = read_expected();
    ASSERT_EQ(expected.size(), std::size(cases)) << "expected.txt and this table list different samples";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(expected.count(c.name), 1u);
        const Expected& e = expected.at(c.name);
        clear_pictures();
        reset_ixo_reader_state();
        for (std::int32_t y = 1; y <= MARKED_H; ++y)
            for (std::int32_t x = 1; x <= MARKED_W; ++x) set_canvas_pixel(LOAD_X + x, LOAD_Y + y, marker(x, y));
        set_ixo_size(7, 5);
        set_load_position(LOAD_X, LOAD_Y);
        const std::size_t before = hl::message_boxes().size();

        load_ixo_picture(c.name);

        std::vector<std::string> shown;
        for (std::size_t i = before; i < hl::message_boxes().size(); ++i) {
            shown.push_back(hl::message_boxes()[i].text);
            EXPECT_EQ(hl::message_boxes()[i].caption, "Error");
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(find_picture(c.name), 1);
        const PictureRect r = current_picture_rect();
        EXPECT_EQ(r.x1, LOAD_X);
        EXPECT_EQ(r.y1, LOAD_Y);
        EXPECT_EQ(r.x2, LOAD_X + e.width - 1);
        EXPECT_EQ(r.y2, LOAD_Y + e.height - 1);
        EXPECT_EQ(canvas_hash(e.width, e.height), e.hash) << std::hex << "expected " << e.hash;
    }
}

}  // namespace
}  // namespace diridodur
