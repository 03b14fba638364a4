#pragma once
// The BMP reader: uncompressed 24-bit files of at most 2048 x 769 pixels, stored bottom
// row or top row first, are decoded into a staging area of their own, then copied into
// the picture store's canvas at the load position and registered. Unsupported files
// are reported in message boxes.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

inline constexpr std::int32_t STAGING_WIDTH = 2048;
inline constexpr std::int32_t STAGING_HEIGHT = 769;

// Decodes the file into the header and staging areas; every problem is a message box
// with the caption "Bmp Files".
void read_bmp(const std::string& path);

// biWidth and the absolute value of biHeight of the last header read (0 before any);
// a negative biHeight only says the rows are stored top row first.
std::int32_t bmp_width();
std::int32_t bmp_height();

// staging[x][y], x = 1..2048, y = 1..769; outside, reads give 0 and writes are skipped.
Color get_bmp_pixel(std::int32_t x, std::int32_t y);
void set_bmp_pixel(std::int32_t x, std::int32_t y, Color colour);

// Reads name + ".bmp" from the current directory, copies whatever the reader left
// into the canvas at the load position and registers it as picture `name`: a w x h
// file at load position (x, y) is the entry (x, y, x + w, y + h), every pixel drawn.
void load_bmp_picture(const std::string& name);

}  // namespace diridodur
