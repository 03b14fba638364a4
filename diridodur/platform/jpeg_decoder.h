#pragma once
// The system's JPEG decoder: libjpeg-turbo on Linux, WIC on Windows. The library's own
// probe has read the frame header and checked every size before this is asked.

#include <cstddef>
#include <cstdint>

#include "diridodur/platform/color.h"

namespace platform {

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

// Releases the decoder, as at program start.
void reset_jpeg_decoder();

}  // namespace platform
