#pragma once
// A picture file decoded whole into memory at its own size, outside the picture store:
// for saving an unedited picture at the size it has, whatever size it was shown at.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

// Colours as the library keeps them (red bits 0-7, green 8-15, blue 16-23, top byte 0),
// row after row, the top row first.
struct PicturePixels {
    std::int32_t width = 0, height = 0;
    std::vector<Color> pixels;
};

// Decodes a JPEG (its Exif orientation applied, as the fitted load shows it), PNG or
// BMP file (uncompressed 24-bit; no size limit of the BMP reader's) at its full size,
// chosen by the extension in any case. False, `out` emptied and nothing shown, for any
// other type, a file that cannot be read, and one of more than 67,108,864 pixels
// (256 MiB of colours).
bool decode_picture_full(const std::filesystem::path& file, PicturePixels& out);

}  // namespace diridodur
