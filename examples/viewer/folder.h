#pragma once
// The pictures beside the one shown: the files of its folder the viewer can open, in
// name order, for next and previous.

#include <cstdint>
#include <string>

namespace viewer {

// True for the extensions the viewer opens (any case).
bool is_picture_name(const std::string& name);

// The picture file `step` places after (negative: before) `path` among the picture
// files of its folder in sort_texts order, wrapping round at the ends; "" when the
// folder holds no other. Paths are in the library's code page; a file whose name the
// code page cannot spell is passed over.
std::string neighbour_picture(const std::string& path, std::int32_t step);

}  // namespace viewer
