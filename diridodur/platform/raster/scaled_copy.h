#pragma once
// Presenting a framebuffer on a high-density screen: each pixel becomes an n x n block
// of the same colour (nearest neighbour, so every colour on screen is one the library
// drew). Pure: the display backend owns the destination memory.

#include <cstddef>
#include <cstdint>

#include "diridodur/platform/raster/bitmap.h"

namespace diridodur::platform {

// Writes the framebuffer (0x00BBGGRR pixels) enlarged n times as opaque 0xFFRRGGBB
// pixels: `w` x `h` of them at `dst`, rows `pitch` bytes apart. The enlarged picture
// is cut at w x h; w and h beyond it (n times the framebuffer) are cut to it. Nothing
// outside w x h is written.
void copy_enlarged(const Bitmap& fb, int n, void* dst, std::ptrdiff_t pitch, int w, int h);
// The same for the enlarged picture's rows top .. bottom - 1 alone (a band that
// changed): row `top` at `dst`, the next `pitch` bytes further, and so on.
void copy_enlarged_rows(const Bitmap& fb, int n, int top, int bottom, void* dst, std::ptrdiff_t pitch, int w);

}  // namespace diridodur::platform
