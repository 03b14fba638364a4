#pragma once
// A JPEG photograph loaded at the size it is shown at: the decoder decodes it at the
// smallest of its scaling factors that is not below the size asked for, the rest is
// reduced once with the area-averaging filter, and the picture the store registers is
// no larger than asked. On Linux a 12-megapixel photo fitted to a window never needs its
// full-size pixels (WIC, on Windows, has no such factors: it decodes the whole). The Exif orientation is applied, so a phone's portrait photo
// stands upright.

#include <cstdint>
#include <string>

namespace diridodur {

struct FittedLoad {
    bool loaded = false;
    // The photograph's own size, upright (a quarter turn swaps the file's sides).
    std::int32_t file_width = 0, file_height = 0;
    // The size registered: fit_size of the upright size into the box asked for and the
    // canvas room from the load position.
    std::int32_t width = 0, height = 0;
    std::int32_t orientation = 1;  // as the file records it (jpeg_orientation)
};

// Decodes the file fitted into max_width x max_height and registers it under `name`,
// with its drawn area exactly the width x height pixels from canvas column
// load_position_x() + 1 and row load_position_y() + 1. A file that cannot be loaded is
// refused as load_jpeg_picture refuses it (the same message box), a full picture table
// with its line, and nothing is registered then; so too when the box or the canvas
// room is empty.
FittedLoad load_jpeg_fitted(const std::string& path, const std::string& name, std::int32_t max_width,
                            std::int32_t max_height);

// Releases the decoder and the buffers, as at program start.
void reset_jpeg_fitted_state();

}  // namespace diridodur
