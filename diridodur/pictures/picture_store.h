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
void put_picture_pixel(std::int32_t x, std::int32_t y, Color colour);
std::string picture_store_version();
std::uint8_t reverse_bits(std::uint8_t b);
void parse_tokens(const std::string& text);

// find_picture's answer for "ALL": found, but no slot.
inline constexpr std::int32_t ALL_PICTURE_AREA = -1;

}  // namespace diridodur
