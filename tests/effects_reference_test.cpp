// A showcase of the picture effects on one surface, compared pixel for pixel with a
// reviewed reference image: a tiled background, a picture centred on it, and copies
// of that picture mirrored, turned negative, scan-lined and smoothed.

#include <gtest/gtest.h>

#include "diridodur/diridodur.h"
#include "diridodur/pictures/filters_internal.h"  // the dissolve starts from a known seed
#include "diridodur/pictures/offscreen_buffer_internal.h"  // no buffer left open by an earlier test
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace {

using namespace diridodur;

constexpr int ART_W = 64, ART_H = 48;

// A 64 x 48 picture with its drawn area at canvas (x0 + 1, y0 + 1): a gradient with
// rings and a yellow corner mark at its top left, so that a mirror shows.
void make_art(const std::string& name, std::int32_t x0, std::int32_t y0) {
    for (int x = 1; x <= ART_W; ++x)
        for (int y = 1; y <= ART_H; ++y) {
            const int dx = x - 40, dy = y - 24;
            const bool ring = ((dx * dx + dy * dy) / 40) % 2 == 0;
            Color c = make_color(x * 4, y * 5, ring ? 230 : 70);
            if ((x <= 6 && y <= 20) || (y <= 6 && x <= 20)) c = make_color(255, 230, 0);
            set_canvas_pixel(x0 + x, y0 + y, c);
        }
    register_picture(name, x0, y0, x0 + ART_W, y0 + ART_H);
}

class EffectsShowcase : public test_support::HeadlessTest {};

TEST_F(EffectsShowcase, MatchesTheReferenceImage) {
    reset_offscreen_state();
    reset_filters_state();
    clear_pictures();
    transparency_off();
    ASSERT_TRUE(open_main_window("effects showcase", 320, 240, 0));

    // A 16 x 16 tile: two dark blues in a checker with a lighter diagonal.
    for (int x = 1; x <= 16; ++x)
        for (int y = 1; y <= 16; ++y) {
            Color c = ((x - 1) / 8 + (y - 1) / 8) % 2 ? make_color(20, 30, 70) : make_color(30, 45, 95);
            if (x == y) c = make_color(70, 90, 150);
            set_canvas_pixel(x, y, c);
        }
    register_picture("tile", 0, 0, 16, 16);
    tile_picture_buffered("tile");

    make_art("art", 0, 100);
    make_art("mirror", 100, 100);
    flip_picture("mirror", "HORIZONTALY");
    make_art("negative", 200, 100);
    flip_picture("negative", "COLOR");
    make_art("scan", 300, 100);
    scan_lines("scan", 1);
    make_art("smooth", 400, 100);
    for (int i = 0; i < 4; ++i) smooth("smooth");

    draw_picture_centered("art");
    draw_picture("mirror", 8, 8);
    draw_picture_buffered("negative", 247, 8);
    draw_picture("scan", 8, 183);
    draw_picture("smooth", 247, 183);
    // The unsmoothed original beside the smoothed copy, for comparison.
    draw_picture("art", 175, 183);

    EXPECT_TRUE(test_support::matches_reference(diridodur::platform::headless::window_pixels(), "effects_showcase"));
}

}  // namespace
