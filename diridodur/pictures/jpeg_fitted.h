#pragma once
// A JPEG photograph loaded at the size it is shown at: the decoder decodes it at the
// smallest of its scaling factors that is not below the size asked for, the rest is
// reduced once with the area-averaging filter, and the picture the store registers is
// no larger than asked. On Linux a 12-megapixel photo fitted to a window never needs its
// full-size pixels (WIC, on Windows, has no such factors: it decodes the whole). The
// Exif orientation is applied, so a phone's portrait photo stands upright.

#include <cstdint>
#include <filesystem>
#include <string>

#include "diridodur/pictures/fitted_load.h"

namespace diridodur {

// Decodes the file (a program's path, any script) fitted into max_width x max_height
// and registers it under `name`, with its drawn area exactly the width x height pixels
// from canvas column load_position_x() + 1 and row load_position_y() + 1. A file that
// cannot be loaded is refused with the message box load_jpeg_picture gives (the same
// texts, the file named in library text where it fits, otherwise in UTF-8), and the
// same files are refused: warnings about bytes passed over leave a file loadable. A
// full picture table is said with its line. Nothing is registered then; so too when the
// load position lies outside the canvas or the box or the canvas room is empty.
FittedLoad load_jpeg_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                            std::int32_t max_height);

// Releases the decoder and the buffers, as at program start.
void reset_jpeg_fitted_state();

}  // namespace diridodur
