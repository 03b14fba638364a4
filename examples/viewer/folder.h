#pragma once
// The pictures beside the one shown: the files of its folder the viewer can open, in
// name order, for next and previous.

#include <cstdint>
#include <filesystem>
#include <string>

namespace viewer {

// True for the extensions the viewer opens (any case).
bool is_picture_name(const std::filesystem::path& name);

// The picture file `step` places after (negative: before) `path` among the picture
// files of its folder in name order, wrapping round at the ends; an empty path when
// the folder holds no other. Names in any script take part.
std::filesystem::path neighbour_picture(const std::filesystem::path& path, std::int32_t step);

}  // namespace viewer
