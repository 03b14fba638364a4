#pragma once
// Windows Imaging Component: pictures decoded from memory and written to files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "diridodur/platform/codecs/png_file.h"

namespace diridodur::platform::win32 {

enum class WicResult { ok, cannot_start, damaged, ends_early, too_large, size_differs, refused };

// Decodes the first frame of an image in memory (PNG, JPEG, any kind WIC knows) into
// width x height colours, 0xAARRGGBB (blue first in memory), rows top first.
// Images wider or taller than max_side are refused before their pixels are made;
// with expected_width > 0 a frame of another size is refused too.
// `into` receives them, or, where it is nullptr, `grow`, resized to fit.
WicResult wic_decode(const std::uint8_t* data, std::size_t size, std::int32_t max_side, std::int32_t expected_width,
                     std::int32_t expected_height, std::int32_t& width, std::int32_t& height, std::uint32_t* into,
                     std::vector<std::uint32_t>* grow);

// The same a row at a time into the sink (see PngRowSink), the colours as the library
// keeps them; refused when the sink's start says no. Only a row is held here (what WIC
// holds inside is WIC's).
WicResult wic_decode_rows(const std::uint8_t* data, std::size_t size, std::int32_t max_side, const PngRowSink& sink);

// Red from the low byte: 0xAARRGGBB as the library's colours (0x00BBGGRR), in place.
void swap_red_blue(std::uint32_t* pixels, std::size_t n);

// Writes 0x00BBGGRR colours as an 8-bit RGB PNG; false when it cannot be written.
bool wic_write_png(const std::wstring& path, std::int32_t width, std::int32_t height, const std::uint32_t* pixels);

// Drops the imaging factory (made again when next needed).
void wic_release();

}  // namespace diridodur::platform::win32
