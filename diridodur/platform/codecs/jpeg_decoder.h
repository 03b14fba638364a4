#pragma once
// The system's JPEG decoder: libjpeg-turbo on Linux, WIC on Windows. The library's own
// probe has read the frame header and checked every size before this is asked.
// Warnings about bytes passed over leave a file whole; a file cut short or damaged
// anywhere is refused.

#include <cstddef>
#include <cstdint>

#include "diridodur/platform/raster/color.h"

namespace diridodur::platform {

enum class JpegDecode {
    ok,
    cannot_start,   // the decoder could not be made
    damaged,        // the data cannot be decoded, or holds damaged parts
    ends_early,     // the data stops before the image is complete
    size_differs,   // the decoder reads another size than width x height
};

// Decodes the whole file into `pixels` (width x height colours, rows top first; the top
// byte of each colour is left undefined). CMYK files come out as RGB.
JpegDecode decode_jpeg(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                       Color* pixels);

// Whether the decoder can read the frame header and reads width x height there.
bool jpeg_header_agrees(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height);

// The smallest size the decoder can decode a width x height file at directly that is at
// least want_width x want_height; the full size when it has none smaller. (WIC decodes
// at the full size only: the library's own reduction does the rest.)
void jpeg_reduced_size(std::int32_t width, std::int32_t height, std::int32_t want_width, std::int32_t want_height,
                       std::int32_t& reduced_width, std::int32_t& reduced_height);

// Decodes a width x height file at such a reduced size into `pixels` (reduced_width x
// reduced_height colours, as decode_jpeg), refusing what decode_jpeg refuses.
JpegDecode decode_jpeg_reduced(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                               std::int32_t reduced_width, std::int32_t reduced_height, Color* pixels);

// Releases the decoder, as at program start.
void reset_jpeg_decoder();

}  // namespace diridodur::platform
