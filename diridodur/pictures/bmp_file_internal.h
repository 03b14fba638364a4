#pragma once
// Inside the library: a BMP file's headers and rows as the BMP reader and the BMP
// loaders of any size read them, with the messages they give. Not installed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "diridodur/graphics/main_window.h"
#include "diridodur/platform/system/files.h"

namespace diridodur {

inline constexpr std::size_t BMP_HEADER_SIZE = 54;  // BITMAPFILEHEADER and BITMAPINFOHEADER
using BmpHeadBytes = std::array<std::uint8_t, BMP_HEADER_SIZE>;

struct BmpHeader {
    std::uint32_t pixel_offset = 0;  // bfOffBits
    std::uint32_t info_size = 0;     // biSize
    std::int32_t width = 0, height = 0;
    std::uint16_t bit_count = 0;
    std::uint32_t compression = 0;
};

// The fields of the header bytes; for an info header the reader does not decode only
// its offset and size, the rest 0.
BmpHeader parse_bmp_header(const BmpHeadBytes& head);

// The header keeps the file's signed height; a negative one marks rows stored top row
// first, and the picture is as tall as its absolute value (the lowest value, which has
// none in 32 bits, as the highest).
std::int32_t bmp_picture_height(std::int32_t h);

// Reporting a problem: a message box, or nothing.
using BmpSay = void (*)(const std::string& text);

// Reads the header bytes from the start of an open file. False after saying why (the
// file named `shown`) when the file ends inside them or its info header is of a size
// the reader does not decode; `whole` tells whether all 54 bytes were there.
bool read_bmp_head(platform::FileReader& file, const std::string& shown, BmpSay say, BmpHeadBytes& head, bool& whole);

// Says every reason the header's picture cannot be read, in order: its size beyond the
// staging area (only when `staging`), an empty picture, compression, a depth other
// than 24 bits. False when one was said.
bool check_bmp_header(const BmpHeader& h, bool staging, BmpSay say);

// Where a 24-bit picture's rows lie in the file: bottom row first, or top row first when
// the header's height is negative. They start at bfOffBits when that lies past the
// headers and the rows fit the file from there, right after the headers otherwise
// (byte 54 after a 40-byte info header, where files that leave bfOffBits wrong keep
// them); never inside the headers, whatever their size, so a file cut short is refused
// alike with any header. Only the padding after the last row may be missing.
struct BmpRows {
    std::int32_t width = 0;
    std::int64_t height = 0;
    bool top_down = false;
    std::size_t data_bytes = 0, pad = 0;  // of each row
    std::uint64_t start = 0;
};
// False, after saying so, when the file is too short for its rows.
bool locate_bmp_rows(const BmpHeader& h, std::uint64_t file_size, const std::string& shown, BmpSay say, BmpRows& rows);

// Blue, green, red bytes (exactly 3 * width) to colours.
void decode_bmp_row(const std::uint8_t* p, std::int32_t width, Color* out);

// A file opened and checked for reading at any size, its problems said: every check
// above but the staging area's limits. False after saying why.
bool open_bmp_picture(const std::filesystem::path& file, const std::string& shown, BmpSay say,
                      platform::FileReader& reader, BmpRows& rows);

// Row y of the picture (0 the top row) as colours, `bytes` holding data_bytes; false
// when the file ends first.
bool read_bmp_row(platform::FileReader& file, const BmpRows& rows, std::int64_t y, std::uint8_t* bytes, Color* out);

}  // namespace diridodur
