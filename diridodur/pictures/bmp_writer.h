#pragma once
// Saving a stored picture as a 24-bit BMP file, as a picture viewer saves what it shows.

#include <string>

namespace diridodur {

// Writes the picture's drawn area (what draw_picture shows, as far as it lies in the
// canvas) to `path` (in the library's code page) as an uncompressed 24-bit BMP, rows
// bottom first, each padded to four bytes. False, with nothing left at `path`, when
// no picture has that name, the picture is empty or the file cannot be written; an
// existing file is replaced only by a complete one.
bool save_bmp_picture(const std::string& name, const std::string& path);

}  // namespace diridodur
