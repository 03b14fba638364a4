#include "diridodur/pictures/png_reader.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/picture_file.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/headless/headless.h"
#include "diridodur/platform/png_file.h"
#include "tests/support.h"
#include "diridodur/pictures/picture_store_internal.h"

namespace diridodur {
namespace {

class PngReader : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        dir = test_support::scratch_dir("png_reader");
    }
    std::filesystem::path dir;
};

TEST_F(PngReader, TheFileDispatchLoadsItsDrawnAreaExactly) {
    platform::Bitmap image{3, 2, {}};
    for (int i = 0; i < 6; ++i) image.pixels.push_back(make_color(10 + i, 200 - i * 30, i * 40));
    const std::string path = (dir / "two.parts.png").string();
    ASSERT_TRUE(platform::write_png(path, image));
    set_load_position(7, 9);
    ASSERT_TRUE(load_picture_file_as(path, "shown"));
    EXPECT_TRUE(platform::headless::message_boxes().empty());
    ASSERT_NE(find_picture("shown"), 0);
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1, 7);
    EXPECT_EQ(r.y1, 9);
    EXPECT_EQ(r.x2, 9);  // drawn columns 8..10, rows 10..11
    EXPECT_EQ(r.y2, 10);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(get_canvas_pixel(8 + x, 10 + y), image.pixels[y * 3 + x]);
}

TEST_F(PngReader, ABrokenFileIsRefusedWithItsName) {
    test_support::write_file(dir / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string path = (dir / "broken.png").string();
    load_png_picture(path);
    EXPECT_EQ(picture_count(), 0);
    ASSERT_EQ(platform::headless::message_boxes().size(), 1u);
    EXPECT_EQ(platform::headless::message_boxes()[0].caption, "Png Files");
    EXPECT_EQ(platform::headless::message_boxes()[0].text, "Cannot load png file " + path);
}

}  // namespace
}  // namespace diridodur
