#pragma once
// Colours and the smallest drawing operations on the surface: pixels, lines,
// rectangles, circles, clearing, and the edge guard every one of them passes first.

#include <cstdint>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

Color make_color(std::int32_t r, std::int32_t g, std::int32_t b);
std::int32_t red_of(Color c);
std::int32_t green_of(Color c);
std::int32_t blue_of(Color c);
void set_draw_color(Color c);
Color get_draw_color();

void set_pixel(std::int32_t x, std::int32_t y, Color c);
void set_pixel_v(std::int32_t x, std::int32_t y, Color c);
Color get_pixel(std::int32_t x, std::int32_t y);
void draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color c);
void draw_line_current(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void draw_rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color c);
void fill_rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color border, Color fill);
void draw_circle(std::int32_t x, std::int32_t y, std::int32_t r, Color c);
void draw_circle_current(std::int32_t x, std::int32_t y, std::int32_t r);
void clear_to_color(Color c);
void paint_desktop();
void read_window_rect();
bool beyond_all_edges(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

}  // namespace diridodur
