#pragma once
// PNG pictures into the picture store, through libpng (WIC on Windows), a row at a
// time: a picture of any size costs the rows that are kept, never the whole.

#include <cstdint>
#include <filesystem>
#include <string>

#include "diridodur/pictures/fitted_load.h"

namespace diridodur {

// Decodes the file (a program's path, any script; any PNG colour type, alpha dropped)
// into the canvas at the load position, clipped to the canvas, and registers it under
// the path without its extension, directories kept (in library text). Its drawn area is
// the image itself: pixel (0, 0) at canvas column load_position_x() + 1, row
// load_position_y() + 1. A file that cannot be read is refused with a message box naming
// it (caption "Png Files"; in library text where it fits, otherwise in UTF-8) and
// nothing is registered; the rows it gave before its fault may stay in the canvas. An
// interlaced file is decoded whole before its rows are placed, so it may have at most
// 16,777,216 pixels (64 MiB); a larger one is refused, the message saying so.
void load_png_picture(const std::filesystem::path& path);

// The file fitted into max_width x max_height as load_jpeg_fitted fits a photograph:
// reduced by the area average while its rows are read, never holding more than the
// fitted result and a row of sums (an interlaced file: as above). Registered under
// `name`, its drawn area exactly the width x height pixels from canvas column
// load_position_x() + 1 and row load_position_y() + 1. Refused as load_png_picture
// refuses; nothing is registered when the load position lies outside the canvas or the
// box or the canvas room is empty.
FittedLoad load_png_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                           std::int32_t max_height);

}  // namespace diridodur
