#pragma once
// The picture store: one fixed 2048 x 1224 canvas holding every picture side by side,
// and a table of up to 100 named entries saying which canvas rectangle is whose. Every
// lookup by name makes that picture the current one for drawing and the effects.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

inline constexpr std::int32_t CANVAS_WIDTH = 2048;
inline constexpr std::int32_t CANVAS_HEIGHT = 1224;
inline constexpr std::int32_t PICTURE_SLOTS = 100;
inline constexpr std::int32_t TOKEN_SLOTS = 15;

void clear_pictures();
void register_picture(const std::string& name, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
std::int32_t find_picture(const std::string& name);
void draw_picture(const std::string& name, std::int32_t x, std::int32_t y);
void fill_picture_area(const std::string& name, std::int32_t x, std::int32_t y, Color colour);
std::int32_t picture_info(const std::string& name, const std::string& word);
void copy_picture(const std::string& source, const std::string& new_name, std::int32_t x, std::int32_t y);
void set_load_position(std::int32_t x, std::int32_t y);
std::int32_t load_position_x();
std::int32_t load_position_y();
Color get_canvas_pixel(std::int32_t x, std::int32_t y);
void set_canvas_pixel(std::int32_t x, std::int32_t y, Color colour);
void set_transparent_color(Color colour);
Color transparent_color();
void transparency_off();
// Whether transparency is on: set_transparent_color turns it on, transparency_off off.
bool transparency_enabled();
void put_picture_pixel(std::int32_t x, std::int32_t y, Color colour);
std::string picture_store_version();
std::uint8_t reverse_bits(std::uint8_t b);
void parse_tokens(const std::string& text);

// The canvas rectangle of the current picture, the one the last lookup by name
// (find_picture, draw_picture, picture_info, ...) found: x1, y1 to x2, y2 as its entry
// holds them, the drawn pixels being canvas columns x1 + 1 .. x2 + 1 and rows
// y1 + 1 .. y2 + 1. A lookup that found nothing leaves it as it was; clear_pictures
// makes it all zero.
struct PictureRect {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
PictureRect current_picture_rect();

// find_picture's answer for "ALL": found, but no slot.
inline constexpr std::int32_t ALL_PICTURE_AREA = -1;
// The size the last ixo file gave (the area "ALL" names); 0 before any and after
// clear_pictures.
std::int32_t ixo_horizontal_size();
std::int32_t ixo_vertical_size();

}  // namespace diridodur
