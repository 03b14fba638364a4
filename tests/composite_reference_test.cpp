// One drawing that uses every primitive, compared pixel for pixel with a reviewed
// reference image: lines of several widths, rectangles, circles, text in two fonts and
// both background modes.

#include <gtest/gtest.h>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace {

using namespace diridodur;

class Composite : public test_support::HeadlessTest {};

// Line style, font, colours and background mode carry over from call to call, so moving or adding
// one call can change everything drawn after it and break the comparison.
TEST_F(Composite, EveryPrimitiveMatchesTheReferenceImage) {
    ASSERT_TRUE(open_main_window("composite", 200, 300, 0));
    clear_to_color(make_color(32, 32, 48));
    for (int w = 1; w <= 5; ++w) {
        set_line_style(1, 1, w);
        // The remainder keeps green within a byte: at w = 5, 300 becomes 44. The lines lie 12 rows
        // apart, from y = 22 to y = 70.
        draw_line(10, 10 + 12 * w, 90, 10 + 12 * w, make_color(255, 60 * w % 256, 0));  // horizontal
        draw_line(100 + 14 * w, 12, 110 + 14 * w, 70, make_color(0, 255, 50 * w));      // steep
    }
    // Back to the thin pen, as the loop leaves width 5 set. The two diagonals cross, and the later
    // one covers the earlier.
    set_line_style(1, 1, 1);
    draw_line(10, 80, 190, 100, make_color(255, 255, 0));
    draw_line(190, 80, 10, 100, make_color(0, 255, 255));
    draw_rectangle(10, 110, 60, 150, make_color(255, 255, 255));
    fill_rectangle(70, 110, 120, 150, make_color(255, 0, 0), make_color(0, 0, 255));
    set_line_style(1, 1, 3);
    fill_rectangle(135, 115, 180, 145, make_color(0, 255, 0), make_color(128, 0, 128));
    set_line_style(1, 1, 1);
    draw_circle(40, 190, 25, make_color(255, 128, 0));
    set_line_style(1, 1, 4);
    draw_circle(120, 190, 25, make_color(0, 200, 255));
    set_line_style(1, 1, 1);
    draw_circle(170, 190, 1, make_color(255, 255, 255));

    draw_text(10, 225, "Hueprobe 0.01");
    // Set together with OPAQUE, the mode in which the background colour shows behind the letters.
    // Both still hold for the serif text below.
    set_back_color(make_color(0, 0, 128));
    set_back_mode("OPAQUE");
    draw_text(120, 225, "Opaque");
    create_font("DejaVu Serif", "ANSI", 18, 400, 1, 0);
    set_text_color(make_color(255, 200, 100));
    draw_text(10, 250, "Serif italic");
    set_back_mode("TRANSPARENT");
    create_font("DejaVu Sans", "GREEK", -12, 700, 0, 0);
    draw_text(10, 275, "\xC1\xE2\xE3 Greek");
    create_font("DejaVu Sans", "", 12, 400, 0, 900);
    draw_text(185, 100, "Up");

    EXPECT_TRUE(test_support::matches_reference(diridodur::platform::headless::window_pixels(), "composite"));
}

}  // namespace
