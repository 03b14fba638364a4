#include "diridodur/pictures/bmp_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/picture_file.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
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
    ASSERT_TRUE(save_bmp_picture("shown", dir / "saved one.bmp"));
    const test_support::Bytes b = test_support::read_file(dir / "saved one.bmp");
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
    ASSERT_TRUE(save_bmp_picture("shown", bmp));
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

// A 24-bit file of w x h pixels as the writer makes it, built here byte by byte.
test_support::Bytes bmp_bytes(std::uint32_t w, std::uint32_t h) {
    const std::uint32_t stride = (w * 3 + 3) / 4 * 4, size = 54 + stride * h;
    test_support::Bytes b(size, 0);
    auto put = [&](std::size_t o, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, stride * h, 4);
    put(38, 2835, 4);
    put(42, 2835, 4);
    for (std::uint32_t r = 0; r < h; ++r)
        for (std::uint32_t x = 0; x < w * 3; ++x) b[54 + r * stride + x] = static_cast<std::uint8_t>(r * 31 + x * 7 + 1);
    return b;
}

// A loaded picture is the whole file: saving it, loading and saving again gives the
// same bytes, whatever the load position.
TEST_F(BmpWriter, OpenSaveOpenSaveKeepsEveryByte) {
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{7, 5}, {1, 1}, {4, 3}, {800, 600}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        clear_pictures();
        const test_support::Bytes original = bmp_bytes(w, h);
        test_support::write_file(dir / "first.bmp", original);
        set_load_position(3, 2);
        load_picture_file((dir / "first.bmp").string());
        ASSERT_TRUE(save_bmp_picture((dir / "first").string(), dir / "second.bmp"));
        EXPECT_EQ(test_support::read_file(dir / "second.bmp"), original);
        set_load_position(1, 620);
        load_picture_file((dir / "second.bmp").string());
        ASSERT_TRUE(save_bmp_picture((dir / "second").string(), dir / "third.bmp"));
        EXPECT_EQ(test_support::read_file(dir / "third.bmp"), original);
    }
    EXPECT_TRUE(platform::headless::message_boxes().empty());
}

std::vector<std::filesystem::path> folder_names(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(BmpWriter, RefusesWithoutLeavingAFile) {
    EXPECT_FALSE(save_bmp_picture("nothing", dir / "a.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp"));
    register_picture("shown", 0, 0, 4, 4);
    EXPECT_FALSE(save_bmp_picture("shown", dir / "no folder" / "a.bmp"));
    EXPECT_FALSE(save_bmp_picture("shown", ""));
    EXPECT_FALSE(save_bmp_pixels(0, 3, nullptr, dir / "a.bmp"));
    // A name the file cannot take (a folder with a file in it): the folder stays as it
    // was and no temporary is left beside it.
    std::filesystem::create_directory(dir / "taken.bmp");
    test_support::write_file(dir / "taken.bmp" / "inner", {1, 2, 3});
    EXPECT_FALSE(save_bmp_picture("shown", dir / "taken.bmp"));
    EXPECT_EQ(test_support::read_file(dir / "taken.bmp" / "inner"), (test_support::Bytes{1, 2, 3}));
    EXPECT_EQ(folder_names(dir), std::vector<std::filesystem::path>{"taken.bmp"});
}

// Saving touches the target alone: files whose names a temporary might have had stay,
// a replaced file keeps who may read it, and a name in any script is the file's name.
TEST_F(BmpWriter, SavingTouchesOnlyTheTargetAndKeepsItsPermissions) {
    register_picture("shown", 0, 0, 3, 2);
    const std::filesystem::path target = dir / std::filesystem::path(u8"caf\u00e9 photo \u00fc.bmp");
    std::filesystem::path part = target;
    part += ".part";
    test_support::write_file(part, {7});
    test_support::write_file(dir / ".part", {8});
    test_support::write_file(target, {9, 9});
#ifndef _WIN32
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
    ASSERT_TRUE(save_bmp_picture("shown", target));
    EXPECT_EQ(test_support::read_file(target).size(), 54u + 12 * 2);
    EXPECT_EQ(test_support::read_file(part), test_support::Bytes{7});
    EXPECT_EQ(test_support::read_file(dir / ".part"), test_support::Bytes{8});
    EXPECT_EQ(folder_names(dir).size(), 3u);  // no temporary left
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
    // Replacing an existing file works as often as it is asked.
    ASSERT_TRUE(save_bmp_picture("shown", target));
    EXPECT_EQ(folder_names(dir).size(), 3u);
}

}  // namespace
}  // namespace diridodur
