#pragma once
// Text on the surface: colours and background mode, measuring and drawing, the
// console-like text position, fonts by description or by the font dialog.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

void set_text_color(Color c);
Color get_text_color();
void set_back_color(Color c);
Color get_back_color();
void set_back_mode(const std::string& word);
std::int32_t get_back_mode();
std::int32_t text_width(const std::string& s);
std::int32_t text_height(const std::string& s);
void draw_text(std::int32_t x, std::int32_t y, const std::string& s);
void move_text_to(std::int32_t x, std::int32_t y);
std::int32_t text_x();
std::int32_t text_y();
void write_line(const std::string& s);
void write_centered(const std::string& s);
void set_window_title(const std::string& s);
// The title given in the desktop's text (UTF-8), so that a file name in any script is
// shown as it is.
void set_desktop_window_title(const std::string& desktop_text);
std::string int_to_text(std::int32_t n);
void create_font(const std::string& face, const std::string& charset, std::int32_t height, std::int32_t weight,
                 std::int32_t italic, std::int32_t angle);
void choose_font();

}  // namespace diridodur
