#pragma once
// PNG pictures into the picture store, through libpng.

#include <string>

namespace diridodur {

// Decodes the file (a path in the library's code page; any PNG colour type, alpha
// dropped) into the canvas at the load position, clipped to the canvas, and registers
// it under the path without its extension, directories kept. Its drawn area is the
// image itself: pixel (0, 0) at canvas column load_position_x() + 1, row
// load_position_y() + 1. A file that cannot be read is refused with a message box
// naming it (caption "Png Files") and nothing is registered.
void load_png_picture(const std::string& path);

}  // namespace diridodur
