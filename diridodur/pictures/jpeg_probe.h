#pragma once
// The width and height of a JPEG picture, read from the frame header of the image
// itself: the walk goes from marker segment to marker segment, so a thumbnail inside
// an Exif segment or bytes that merely look like a marker are passed over. Also the
// file reading every JPEG operation starts with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace diridodur {

// Stores the size of the file's frame, 0 x 0 when it has none; shows no message.
void probe_jpeg_size(const std::string& path);
std::int32_t jpeg_width();
std::int32_t jpeg_height();

}  // namespace diridodur
