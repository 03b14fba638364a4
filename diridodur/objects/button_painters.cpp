/*
 * Paints buttons and check boxes from a state text. The drawn button is built from lines and a
 * caption, while the others turn size and state into a picture name and draw that picture. Words
 * are checked before painting starts; a bad one writes a report line at the current text position
 * and falls back to small or state 1, so something is still painted.
 */
#include "diridodur/objects/button_painters.h"

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them
#include "diridodur/pictures/picture_store.h"

namespace diridodur {
namespace {

using namespace palette;

// "l" or "s"; a word that is neither size is reported and taken as small.
char size_letter(const std::string& size_word, const char* report) {
    const std::string word = upper_ascii(size_word);
    if (word == "LARGE") return 'l';
    if (word != "SMALL") write_centered(report);
    return 's';
}

// The state digit among `accepted`; any other value is reported and taken as "1".
char state_digit(const std::string& value, const std::string& accepted, const char* report) {
    // The length test comes first, so an empty text never reaches value[0] and "33" is refused
    // although "3" is accepted.
    if (value.size() == 1 && accepted.find(value[0]) != std::string::npos) return value[0];
    write_centered(report);
    return '1';
}

}  // namespace

void paint_drawn_button(const std::string& value, const std::string& caption, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2) {
    const char state = state_digit(value, "1234", "Error in value of button !");
    const Color back = get_back_color();
    fill_rectangle(x1, y1, x2, y2, back, back);
    fill_rectangle(x1, y1, x2, y2, FACE, FACE);
    // Insets for the inner frame. For (10, 10)-(20, 18) xa, xb, xc are 11, 19, 18 and ya, yb, yc
    // are 11, 17, 16. add32 and sub32 wrap at the 32-bit limits.
    const std::int32_t xa = add32(x1, 1), xb = sub32(x2, 1), xc = sub32(x2, 2);
    const std::int32_t ya = add32(y1, 1), yb = sub32(y2, 1), yc = sub32(y2, 2);
    if (state == '3') {
        // Order matters where lines cross: the black sides come after the shadow rows, which start
        // at x1 and would otherwise cover the left edge.
        draw_line(x1, y1, x2, y1, BLACK);
        draw_line(x1, ya, x2, ya, SHADOW);
        draw_line(x1, yb, x2, yb, SHADOW);
        draw_line(x1, y2, x2, y2, BLACK);
        draw_line(x1, y1, x1, y2, BLACK);
        draw_line(xa, ya, xa, yb, SHADOW);
        draw_line(xb, ya, xb, yb, SHADOW);
        draw_line(x2, y1, x2, y2, BLACK);
    } else {
        draw_line(x1, y1, x2, y1, WHITE);
        draw_line(xa, ya, xc, ya, LIGHT);
        draw_line(xa, yb, xb, yb, SHADOW);
        draw_line(x1, y2, x2, y2, BLACK);
        draw_line(x1, y1, x1, yb, WHITE);
        draw_line(xa, ya, xa, yc, LIGHT);
        draw_line(xb, ya, xb, yc, SHADOW);
        draw_line(x2, y1, x2, y2, BLACK);
    }
    set_text_color(state == '2' ? HOVER_CAPTION : BLACK);
    // A 74-pixel span and a 28-pixel caption leave 46, so d is 23. A caption wider than the button
    // gives d = 0 and runs on past the right edge.
    std::int32_t d = sub32(sub32(x2, x1), text_width(caption));
    d = d > 0 ? d / 2 : 0;
    draw_text(add32(add32(x1, d), state == '3' ? 1 : 0), add32(y1, 2), caption);
    // Leaves the text colour white whatever it was before, so a caller with its own colour must
    // set it again.
    set_text_color(WHITE);
}

void paint_picture_button(const std::string& size_word, const std::string& value, std::int32_t x, std::int32_t y) {
    const char size = size_letter(size_word, "Error in size of button !");
    const char state = state_digit(value, "123", "Error in value of button !");
    // "Large" with "2" gives "btnl2".
    const std::string name = std::string("btn") + size + state;
    fill_picture_area(name, x, y, BLACK);
    draw_picture(name, x, y);
}

void paint_check_box(const std::string& size_word, const std::string& value, std::int32_t x, std::int32_t y) {
    const char size = size_letter(size_word, "Error in size of check-button !");
    const char state = state_digit(value, "123", "Error in value of check-button !");
    const std::string name = std::string("chk") + size + state;
    const std::int32_t sx = picture_info(name, "sizex");
    const std::int32_t sy = picture_info(name, "sizey");
    // The black block takes its size from the picture, so the lookups must come before it.
    fill_rectangle(x, y, add32(x, sx), add32(y, sy), BLACK, BLACK);
    draw_picture(name, x, y);
}

}  // namespace diridodur
