#pragma once
// What the picture-effect tests share: a fresh store and window per test, pictures
// painted with a traceable pattern, and whole-surface comparisons.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/pictures/filters.h"
#include "diridodur/pictures/filters_internal.h"  // its reset, between the effects tests
#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"  // its reset, between the effects tests
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace diridodur::effects_test {

// A colour per canvas position that is never black and never white.
inline Color pattern(std::int32_t x, std::int32_t y) { return make_color(x, y, 0x40 | ((x * 7 + y * 3) & 0x3F)); }

inline void paint_pattern(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    for (std::int32_t x = x1; x <= x2; ++x)
        for (std::int32_t y = y1; y <= y2; ++y) set_canvas_pixel(x, y, pattern(x, y));
}

// Registers `name` so that its current rectangle is (x1, y1, x2, y2) and paints its
// drawn area (and one more column and row around it) with the pattern.
inline void make_picture(const std::string& name, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    register_picture(name, x1, y1, x2 + 1, y2 + 1);
    paint_pattern(x1, y1, x2 + 2, y2 + 2);
}

inline platform::Bitmap surface() { return platform::headless::window_pixels(); }

// Number of points where the two differ; the first few are reported.
inline int differences(const platform::Bitmap& actual, const platform::Bitmap& expected, const char* what = "") {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    if (actual.width != expected.width || actual.height != expected.height) return -1;
    int n = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * actual.width + x;
            if (actual.pixels[i] != expected.pixels[i] && n++ < 3)
                ADD_FAILURE() << what << " (" << x << ", " << y << "): 0x" << std::hex << actual.pixels[i]
                              << ", want 0x" << expected.pixels[i];
        }
    return n;
}

class EffectsTest : public test_support::HeadlessTest {
protected:
    void open(std::int32_t w, std::int32_t h) {
        HeadlessTest::SetUp();
        reset_offscreen_state();
        reset_filters_state();
        clear_pictures();
        transparency_off();
        ASSERT_TRUE(open_main_window("effects", w, h, 0));
    }
    void SetUp() override { open(120, 90); }
};

}  // namespace diridodur::effects_test
