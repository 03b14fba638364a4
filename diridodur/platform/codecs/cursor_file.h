#pragma once
// Pointer shapes read from cursor files (icon directory of type 2 with a hot spot;
// each image a DIB with XOR and AND masks, or an embedded PNG).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace diridodur::platform {

struct CursorImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t hot_x = 0;
    std::int32_t hot_y = 0;
    std::vector<std::uint32_t> argb;  // width * height, 0xAARRGGBB, row-major, top row first
};

// Largest side accepted; bigger claims are refused before anything is allocated.
inline constexpr std::int32_t MAX_CURSOR_SIDE = 256;

// Parses cursor file bytes. Returns false (and leaves `out` empty) for anything that
// is not a well-formed cursor: empty, truncated, lying sizes or offsets, bad depth.
bool parse_cursor(const std::uint8_t* data, std::size_t size, CursorImage& out);

// Reads and parses a cursor file; false when it cannot be read or parsed.
bool load_cursor_file(const std::string& path, CursorImage& out);

// Whether a display can make a pointer shape of the image: both sides within
// 1..MAX_CURSOR_SIDE and one pixel for each place.
bool cursor_image_usable(const CursorImage& image);
// A hash of the image (size, hot spot, pixels) and of the scale it is shown at, never 0:
// the key under which a display keeps the shape it made of it.
std::uint64_t cursor_image_key(const CursorImage& image, int scale);

}  // namespace diridodur::platform
