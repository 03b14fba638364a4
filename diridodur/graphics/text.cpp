/*
 * Draws and measures text on the surface's device context and keeps one shared record of the text
 * colour, the writing position and the font description. The two line writers draw at that
 * position and move it down, so successive calls fill the surface from top to bottom. Both ways to
 * set a font first change the description and then make a new font from it. The back colour is
 * kept with the drawing code and the back mode in the device context alone.
 */
#include "diridodur/graphics/text.h"

#include <cstring>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/drawing_internal.h"  // the back colour is the shared background colour
#include "diridodur/graphics/text_internal.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/window/window.h"

namespace diridodur {
namespace {

struct TextState {
    Color text_color = 0;
    std::int32_t x = 0, y = 0;
    platform::LogFont font{};
};
TextState ts;

std::uint8_t charset_of(const std::string& word) {
    const std::string w = upper_ascii(word);
    if (w == "GREEK") return platform::GREEK_CHARSET;
    if (w == "ARABIC") return platform::ARABIC_CHARSET;
    if (w == "RUSSIAN") return platform::RUSSIAN_CHARSET;
    if (w == "ANSI") return platform::ANSI_CHARSET;
    if (w == "SYMBOL") return platform::SYMBOL_CHARSET;
    return platform::DEFAULT_CHARSET;
}

// Makes a font from the record, selects it and deletes the one it replaces.
void select_font_from_record() {
    platform::FontHandle font = platform::create_font_indirect(ts.font);
    if (!font) return;  // the table is full: the current font stays
    // The new font goes in first: a font must not be deleted while a device context still has it
    // selected.
    platform::FontHandle old = platform::select_font(surface_dc(), font);
    platform::delete_font(old);
}

// The next line's y, one pixel below the text: y 20 and height 16 give 37. The sum is tested in 64
// bits, so a position near INT32_MAX stops there instead of overflowing.
std::int32_t add_line(std::int32_t y, std::int32_t height) {
    return static_cast<std::int32_t>(std::int64_t{y} + height + 1 > INT32_MAX ? INT32_MAX : y + height + 1);
}

}  // namespace

void set_text_color(Color c) {
    platform::set_text_color(surface_dc(), c);
    ts.text_color = c;
}

Color get_text_color() { return ts.text_color; }

void set_back_color(Color c) {
    platform::set_bk_color(surface_dc(), c);
    set_background_color_record(c);
}

Color get_back_color() {
    Color c = platform::get_bk_color(surface_dc());
    set_background_color_record(c);
    return c;
}

void set_back_mode(const std::string& word) {
    const std::string w = upper_ascii(word);
    // Any other word leaves the mode as it is.
    if (w == "OPAQUE") platform::set_bk_mode(surface_dc(), platform::OPAQUE);
    else if (w == "TRANSPARENT") platform::set_bk_mode(surface_dc(), platform::TRANSPARENT);
}

std::int32_t get_back_mode() { return platform::get_bk_mode(surface_dc()); }

std::int32_t text_width(const std::string& s) { return platform::get_text_extent(surface_dc(), s).cx; }
std::int32_t text_height(const std::string& s) { return platform::get_text_extent(surface_dc(), s).cy; }

void draw_text(std::int32_t x, std::int32_t y, const std::string& s) {
    if (beyond_all_edges(x, y, x, y)) return;
    platform::text_out(surface_dc(), x, y, s);
}

void move_text_to(std::int32_t x, std::int32_t y) {
    if (beyond_all_edges(x, y, x, y)) return;
    ts.x = x;
    ts.y = y;
}

std::int32_t text_x() { return ts.x; }
std::int32_t text_y() { return ts.y; }

// From a position beyond the edges nothing is drawn: the call sets a coordinate that is out of
// range to 0, and s is dropped.
void write_line(const std::string& s) {
    if (!beyond_all_edges(ts.x, ts.y, ts.x, ts.y)) {
        platform::text_out(surface_dc(), ts.x, ts.y, s);
        ts.y = add_line(ts.y, text_height(s));
        return;
    }
    if (ts.y > screen_height() || ts.y < 0) ts.y = 0;
    if (ts.x > screen_width() || ts.x < 0) ts.x = 0;
}

// Centres on the width alone and ignores text_x: a surface 300 wide and a text 80 wide give x =
// 110. The position moves down even when draw_text skips the text.
void write_centered(const std::string& s) {
    const std::int32_t x = screen_width() / 2 - text_width(s) / 2;
    draw_text(x, ts.y, s);
    ts.y = add_line(ts.y, text_height(s));
}

void set_window_title(const std::string& s) { platform::set_window_text(main_window_handle(), s); }

void set_desktop_window_title(const std::string& desktop_text) {
    platform::set_window_desktop_text(main_window_handle(), desktop_text);
}

std::string int_to_text(std::int32_t n) { return std::to_string(n); }

void create_font(const std::string& face, const std::string& charset, std::int32_t height, std::int32_t weight,
                 std::int32_t italic, std::int32_t angle) {
    std::memset(ts.font.face_name, 0, sizeof ts.font.face_name);
    const std::string name = same_word(face, "ARIAL") ? std::string("ARIAL") : face;
    // At most one byte less than the field is copied, so a zero left by the memset ends even a
    // name that is too long.
    std::memcpy(ts.font.face_name, name.data(), std::min<std::size_t>(name.size(), sizeof ts.font.face_name - 1));
    ts.font.char_set = charset_of(charset);
    ts.font.height = height;
    ts.font.weight = weight;
    ts.font.escapement = ts.font.orientation = angle;
    ts.font.italic = italic == 1 ? 1 : 0;
    select_font_from_record();
}

// After a cancel the unchanged record is still made into a new font, and the face name is written
// either way.
void choose_font() {
    platform::choose_font(ts.font);  // a cancelled dialog leaves the record as it was
    select_font_from_record();
    write_centered(std::string(ts.font.face_name, strnlen(ts.font.face_name, sizeof ts.font.face_name)));
}

const platform::LogFont& font_record() { return ts.font; }

void reset_text_state() { ts = TextState{}; }

}  // namespace diridodur
