#include "diridodur/pictures/offscreen_buffer.h"

#include <functional>
#include <utility>
#include <vector>

#include "diridodur/pictures/effects_test_support.h"
#include "diridodur/pictures/filters.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"
#include "diridodur/pictures/picture_placement.h"
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/raster/device_context.h"

namespace diridodur {
namespace {

using namespace effects_test;
using test_support::pixel_at;

constexpr Color GREY = 0x5A5A5A;

// What the display showed each time it was asked to show the window right away.
std::vector<platform::Bitmap> shown;
void record_present() { shown.push_back(platform::headless::window_pixels()); }

class OffscreenBuffer : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        platform::Backend b = platform::backend();
        b.present_now = record_present;
        platform::set_backend(b);
        shown.clear();
        make_picture("a", 0, 0, 9, 9);
        make_picture("b", 20, 0, 29, 9);
        make_picture("c", 40, 0, 49, 9);
        clear_to_color(GREY);
    }
};

TEST_F(OffscreenBuffer, PicturesDrawnOffscreenShowOnlyAtTheEndInOneStep) {
    const platform::Bitmap before = surface();
    begin_offscreen();
    draw_picture_offscreen("a", 5, 5);
    draw_picture_offscreen("b", 30, 5);
    draw_picture_offscreen("c", 55, 5);
    EXPECT_EQ(differences(surface(), before, "before the end"), 0);
    EXPECT_TRUE(shown.empty());
    end_offscreen();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(differences(shown[0], surface(), "shown"), 0);
    EXPECT_EQ(pixel_at(6, 6), pattern(1, 1));
    EXPECT_EQ(pixel_at(31, 6), pattern(21, 1));
    EXPECT_EQ(pixel_at(56, 6), pattern(41, 1));
    EXPECT_EQ(pixel_at(5, 5), GREY);
}

TEST_F(OffscreenBuffer, ProgramDrawsIntoTheBufferContextItself) {
    begin_offscreen();
    ASSERT_NE(offscreen_dc(), 0);
    platform::set_pixel(offscreen_dc(), 3, 4, 0x0000FF);
    EXPECT_EQ(pixel_at(3, 4), GREY);
    end_offscreen();
    EXPECT_EQ(pixel_at(3, 4), 0x0000FFu);
    EXPECT_EQ(offscreen_dc(), 0);
}

// Each operation that should appear in one step asks to be shown once, after it has
// drawn everything.
TEST_F(OffscreenBuffer, BufferedOperationsAndSurfaceFiltersAreShownOnceWhenComplete) {
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"draw_picture_buffered", [] { draw_picture_buffered("a", 10, 10); }},
        {"draw_picture_centered_buffered", [] { draw_picture_centered_buffered("b"); }},
        {"tile_picture_buffered", [] { tile_picture_buffered("c"); }},
        {"dissolve", [] { dissolve("SCREEN", 50); }},
        {"scan_lines", [] { scan_lines("SCREEN", 2); }},
        {"smooth", [] { smooth("SCREEN"); }},
    };
    for (const auto& [what, op] : ops) {
        SCOPED_TRACE(what);
        shown.clear();
        op();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(differences(shown[0], surface()), 0);
    }
}

// While a program holds the buffer, everything meant to appear in one step goes into
// that buffer and appears with it; nothing is released twice or lost.
TEST_F(OffscreenBuffer, OperationsInsideAnOpenBufferWorkInItAndShowAtItsEnd) {
    const platform::Bitmap before = surface();
    begin_offscreen();
    draw_picture_offscreen("a", 5, 5);
    const platform::Hdc dc = offscreen_dc();
    begin_offscreen();  // keeps the open buffer and picture a
    EXPECT_EQ(offscreen_dc(), dc);
    draw_picture_buffered("b", 30, 5);
    draw_picture_centered_buffered("c");
    scan_lines("SCREEN", 0);  // one-pixel black lines on rows 1, 2, ...: columns 1 .. W - 1
    dissolve("SCREEN", 0);
    smooth("SCREEN");
    EXPECT_EQ(differences(surface(), before, "inside"), 0);
    EXPECT_TRUE(shown.empty());
    end_offscreen();
    ASSERT_EQ(shown.size(), 1u);
    // The scan lines blackened columns 1 .. W - 1 of every row but row 0; what the
    // smoothing then made of black is black.
    EXPECT_EQ(pixel_at(6, 6), 0u);
    EXPECT_EQ(pixel_at(0, 6), GREY);
    EXPECT_EQ(pixel_at(6, 0), GREY);
    const platform::Bitmap after = surface();
    end_offscreen();  // no buffer: nothing happens
    end_offscreen();
    EXPECT_EQ(differences(surface(), after, "after"), 0);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(OffscreenBuffer, NestedPicturesAllArrive) {
    begin_offscreen();
    draw_picture_offscreen("a", 5, 5);
    draw_picture_buffered("b", 30, 5);
    tile_picture_buffered("c");  // covers both
    draw_picture_offscreen("a", 60, 40);
    end_offscreen();
    EXPECT_EQ(pixel_at(2, 2), pattern(41, 1));
    EXPECT_EQ(pixel_at(61, 41), pattern(1, 1));
}

TEST_F(OffscreenBuffer, ResetForgetsTheOpenBuffer) {
    begin_offscreen();
    reset_offscreen_state();
    EXPECT_FALSE(offscreen_open());
    EXPECT_EQ(offscreen_dc(), 0);
    end_offscreen();
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace diridodur
