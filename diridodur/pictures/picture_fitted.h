#pragma once
// One entry point for a viewer: any picture file loaded fitted into a box.

#include <cstdint>
#include <filesystem>
#include <string>

#include "diridodur/pictures/fitted_load.h"

namespace diridodur {

// Loads the file fitted into max_width x max_height by its extension, in any case: jpg
// and jpeg with load_jpeg_fitted, png with load_png_fitted, bmp with load_bmp_fitted
// (their refusals are theirs). Any other type returns loaded false without a message
// box or an entry: the caller loads it as it is, for example with load_picture_file_as.
FittedLoad load_picture_fitted(const std::filesystem::path& file, const std::string& name, std::int32_t max_width,
                               std::int32_t max_height);

}  // namespace diridodur
