#pragma once
// JPEG data to pixels with libjpeg-turbo. The decoder warns about many things; the
// warnings about bytes it passes over or values it does not know leave every row
// decoded, the others (data that ends or breaks off early, corrupt data) do not, and
// such a file is refused like one with an error.

#include <cstddef>
#include <cstdint>

namespace diridodur {

enum class JpegOutcome {
    decoded,
    damaged,     // an error, or a warning that leaves rows missing or garbled
    ends_early,  // the first such warning: the data ends before the image does
};

struct JpegInfo {
    std::int32_t width = 0, height = 0;
    bool cmyk = false;  // CMYK or YCCK, decoded to C, M, Y, K
};

// The frame's size and colour kind as the decoder reads them.
JpegOutcome read_jpeg_info(const std::uint8_t* data, std::size_t size, JpegInfo& info);

// Every row into `pixels`, 4 bytes a pixel (red, green, blue, filler; or C, M, Y, K),
// rows top first, info.width * info.height pixels; `info` is what read_jpeg_info gave.
JpegOutcome decode_jpeg(const std::uint8_t* data, std::size_t size, const JpegInfo& info, std::uint8_t* pixels);

}  // namespace diridodur
