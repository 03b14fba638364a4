#pragma once
// How a photograph is meant to be turned: the orientation a camera or phone records in
// the Exif segment of a JPEG file, and turning a block of colours that way.

#include <cstddef>
#include <cstdint>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

// The orientation tag (1 to 8) of the first Exif segment before the image data: 1 the
// picture is upright as stored, 2 mirrored left to right, 3 turned half round, 4
// mirrored top to bottom, 5 mirrored along the main diagonal, 6 to be turned a quarter
// clockwise, 7 mirrored along the other diagonal, 8 to be turned a quarter
// anticlockwise. 1 when the bytes have no such tag or a broken one.
std::int32_t jpeg_orientation(const std::uint8_t* data, std::size_t size);

// Orientations 5 to 8 swap width and height.
inline bool orientation_swaps_sides(std::int32_t orientation) { return orientation >= 5 && orientation <= 8; }

// The stored w x h colours (rows `src_stride` apart) shown upright: result pixel
// (x, y) of the upright picture goes to dst[y * dst_stride + x]. An orientation
// outside 1 .. 8 copies as 1 does.
void orient_colours(const Color* src, std::int32_t w, std::int32_t h, std::size_t src_stride, std::int32_t orientation,
                    Color* dst, std::size_t dst_stride);

}  // namespace diridodur
