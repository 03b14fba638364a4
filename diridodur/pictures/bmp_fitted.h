#pragma once
// A BMP picture of any size loaded at the size it is shown at, for viewers: its rows are
// read one at a time and reduced by the area average as they come, so only the fitted
// result is held. The BMP reader's own loads keep their staging area and its limits.

#include <cstdint>
#include <filesystem>
#include <string>

#include "diridodur/pictures/fitted_load.h"

namespace diridodur {

// The file (a program's path, any script; uncompressed 24-bit, either row order)
// fitted into max_width x max_height and registered under `name`, its drawn area
// exactly the width x height pixels from canvas column load_position_x() + 1 and row
// load_position_y() + 1. A file the BMP reader refuses for any reason but its size is
// refused with the same message box (caption "Bmp Files", the file named in library text
// where it fits, otherwise in UTF-8), and nothing is registered; so too, quietly, when
// the load position lies outside the canvas or the box or the canvas room is empty.
FittedLoad load_bmp_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                           std::int32_t max_height);

}  // namespace diridodur
