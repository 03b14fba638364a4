#pragma once
// PNG reading and writing through libpng: window dumps and reference images, and
// PNG images embedded in cursor files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "diridodur/platform/bitmap.h"

namespace platform {

// Writes the bitmap as an 8-bit RGB PNG. False when the file cannot be written.
bool write_png(const std::string& path, const Bitmap& bmp);

// Reads a PNG of any colour type into a bitmap (alpha dropped). False on any error.
bool read_png(const std::string& path, Bitmap& out);

// Decodes PNG bytes into 0xAARRGGBB pixels, refusing images wider or taller than
// max_side. False on any error.
bool decode_png(const std::uint8_t* data, std::size_t size, std::int32_t max_side,
                std::int32_t& width, std::int32_t& height, std::vector<std::uint32_t>& argb);

}  // namespace platform
