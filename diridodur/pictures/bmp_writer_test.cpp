#include "diridodur/pictures/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/headless/headless.h"
#include "tests/support.h"

namespace diridodur {
namespace {

class BmpWriter : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        dir = test_support::scratch_dir("bmp_writer");
    }
    std::filesystem::path dir;
};

Color colour_at(int x, int y) { return make_color(x * 40 + 1, y * 50 + 2, (x + y) * 17); }

TEST_F(BmpWriter, WritesTheDrawnAreaAsA24BitFileOurReaderReadsBack) {
    // A 5 x 3 drawn area (rows padded by one byte) at canvas columns 21..25, rows 31..33.
    for (int y = 31; y <= 33; ++y)
        for (int x = 21; x <= 25; ++x) set_canvas_pixel(x, y, colour_at(x - 20, y - 30));
    register_picture("shown", 20, 30, 25, 33);
    const std::string path = (dir / "saved one.bmp").string();
    ASSERT_TRUE(save_bmp_picture("shown", path));
    const test_support::Bytes b = test_support::read_file(path);
    auto u32 = [&](std::size_t o) { return std::uint32_t(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | b[o + 3] << 24); };
    ASSERT_EQ(b.size(), 54u + 16 * 3);
    EXPECT_EQ(u32(2), b.size());
    EXPECT_EQ(u32(18), 5u);
    EXPECT_EQ(u32(22), 3u);
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(u32(30), 0u);  // uncompressed
    // The bottom row comes first, blue green red.
    EXPECT_EQ(b[54], (1 + 3) * 17);
    EXPECT_EQ(b[55], 3 * 50 + 2);
    EXPECT_EQ(b[56], 1 * 40 + 1);
    // Our reader puts file pixel (1, 1) on canvas (x + 1, y + 1) of the load position.
    clear_pictures();
    set_load_position(100, 200);
    load_bmp_picture((dir / "saved one").string());
    EXPECT_TRUE(platform::headless::message_boxes().empty());
    int wrong = 0;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 5; ++x) wrong += get_canvas_pixel(100 + x, 200 + y) != colour_at(x, y);
    EXPECT_EQ(wrong, 0);
}

// ImageMagick, another program reading the file, sees the same pixels.
TEST_F(BmpWriter, ImageMagickReadsTheSamePixels) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 7; ++x) set_canvas_pixel(x, y, colour_at(x, y));
    register_picture("shown", 0, 0, 7, 4);
    const std::filesystem::path bmp = dir / "seven.bmp", ppm = dir / "seven.ppm";
    ASSERT_TRUE(save_bmp_picture("shown", bmp.string()));
    const std::string command = "convert '" + bmp.string() + "' -depth 8 'ppm:" + ppm.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const test_support::Bytes p = test_support::read_file(ppm);
    const std::string head = "P6\n7 4\n255\n";
    ASSERT_GE(p.size(), head.size() + 7 * 4 * 3);
    ASSERT_EQ(std::string(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    int wrong = 0;
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 7; ++x) {
            const std::size_t o = head.size() + static_cast<std::size_t>(((y - 1) * 7 + x - 1) * 3);
            wrong += make_color(p[o], p[o + 1], p[o + 2]) != colour_at(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(BmpWriter, RefusesWithoutLeavingAFile) {
    EXPECT_FALSE(save_bmp_picture("nothing", (dir / "a.bmp").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp"));
    register_picture("shown", 0, 0, 4, 4);
    EXPECT_FALSE(save_bmp_picture("shown", (dir / "no folder" / "a.bmp").string()));
    // A failed save leaves an existing file as it was.
    test_support::write_file(dir / "kept.bmp", {1, 2, 3});
    std::filesystem::create_directory(dir / "kept.bmp.part");  // the write cannot start
    EXPECT_FALSE(save_bmp_picture("shown", (dir / "kept.bmp").string()));
    EXPECT_EQ(test_support::read_file(dir / "kept.bmp"), (test_support::Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace diridodur
