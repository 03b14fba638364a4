/*
 * Paints text boxes, comments, progress bars and icons at 32-bit coordinates. Text boxes and
 * progress bars share one black frame, whose height follows the font, and put their contents over
 * it afterwards. Pen and text colour are shared drawing state: a framed object leaves a pen of 1,
 * an icon leaves white text.
 */
#include "diridodur/objects/text_widgets.h"

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them
#include "diridodur/pictures/picture_store.h"

namespace diridodur {
namespace {

using namespace palette;

// Drawn with a 4-pixel pen, so the box spills about 2 pixels past its rectangle.
void paint_box_frame(std::int32_t x1, std::int32_t y1, std::int32_t x2) {
    const std::int32_t bottom = add32(add32(y1, 8), text_height("A"));
    set_line_style(0, 0, 4);
    fill_rectangle(x1, y1, x2, bottom, BLACK, BLACK);
    draw_rectangle(x1, y1, x2, bottom, BOX_FRAME);
    set_line_style(0, 0, 1);
}

}  // namespace

void paint_text_box(const std::string& text, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t) {
    paint_box_frame(x1, y1, x2);
    draw_text(add32(x1, 4), add32(y1, 4), text);
}

void paint_comment(const std::string& text, std::int32_t x, std::int32_t y) { draw_text(x, y, text); }

void paint_progress_bar(const std::string& value, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t) {
    paint_box_frame(x1, y1, x2);
    const std::int32_t width = sub32(x2, x1);
    const std::int32_t p = text_to_integer(value);
    if (p > 0) {
        // With x1 = 10, x2 = 110 and a value of 50, r = 10 + 50 - 4 = 56; 150 gives 156, beyond
        // the box.
        const std::int32_t r = sub32(add32(x1, div32(mul32(width, p), 100)), 4);
        // In that box 8 percent gives r = 14, equal to x1 + 4, so no bar is painted; 9 gives 15
        // and a narrow one.
        if (r > add32(x1, 4))
            fill_rectangle(add32(x1, 4), add32(y1, 3), r, add32(add32(y1, 4), text_height("A")), RED, RED);
    }
    const std::string label = value + "%";
    draw_text(add32(add32(x1, 4), div32(sub32(width, text_width(label)), 2)), add32(y1, 4), label);
}

void paint_icon(const std::string& picture, const std::string& caption, std::int32_t x, std::int32_t y) {
    const std::string label = " " + caption + " ";
    const std::int32_t sy = picture_info(picture, "SIZEY");
    const std::int32_t label_width = text_width(label);
    set_text_color(BLACK);
    const std::int32_t sx = picture_info(picture, "SIZEX");
    // A label 46 wide over a picture 32 wide shifts it by 7; a picture wider than its label starts
    // left of x.
    draw_picture(picture, add32(x, div32(sub32(label_width, sx), 2)), y);
    const std::int32_t band = add32(add32(y, sy), 5);
    fill_rectangle(x, band, add32(x, label_width), add32(band, text_height("A")), PANEL, PANEL);
    draw_text(x, band, label);
    set_text_color(WHITE);
}

}  // namespace diridodur
