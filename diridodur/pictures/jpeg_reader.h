#pragma once
// JPEG pictures, decoded by the system's decoder (libjpeg-turbo, WIC): into the picture store at the load
// position, or straight onto the display surface, once, centred or tiled. A file
// that cannot be shown is refused with a message box naming it (caption "Jpeg
// Files"); a refused load registers nothing and leaves the canvas as it was.

#include <cstdint>
#include <string>

namespace diridodur {

// Decodes the file into the canvas at the load position (clipped to the canvas) and
// registers it under the path without its extension, directories kept, as the BMP
// reader registers: every pixel of the image is drawn.
void load_jpeg_picture(const std::string& path);

// The image onto the surface with its top-left pixel at (x, y); nothing is stored.
void draw_jpeg(const std::string& path, std::int32_t x, std::int32_t y);
// Centred on the surface: from ((W - w) div 2, (H - h) div 2).
void draw_jpeg_centred(const std::string& path);
// Copies of the image over the whole surface, left to right, rows top to bottom,
// from (0, 0); the file is decoded once.
void draw_jpeg_tiled(const std::string& path);

}  // namespace diridodur
