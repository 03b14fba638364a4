#pragma once
// Saving pictures as 24-bit BMP files, as a picture viewer saves what it shows.

#include <cstdint>
#include <filesystem>
#include <string>

#include "diridodur/graphics/palette.h"

namespace diridodur {

// Writes the picture's drawn area (what draw_picture shows, as far as it lies in the
// canvas) to `path` as an uncompressed 24-bit BMP, rows bottom first, each padded to
// four bytes. A picture a reader loaded is written whole, so loading the file again
// gives the same picture. False, with nothing changed at `path`, when no picture has
// that name, the picture is empty or the file cannot be written; an existing file is
// replaced only by a complete one (see save_bmp_pixels).
bool save_bmp_picture(const std::string& name, const std::filesystem::path& path);

// Writes width x height colours (top row first, each row `width` long) as save_bmp_picture
// writes a picture. The file is written beside the target under a name no other file
// has and takes the target's place in one step; a replaced file keeps its permissions,
// and files of other names (such as "name.part") are never touched. False when the
// size is empty or too large for the format, or the file cannot be written.
bool save_bmp_pixels(std::int32_t width, std::int32_t height, const Color* pixels, const std::filesystem::path& path);

}  // namespace diridodur
