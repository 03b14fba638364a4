#pragma once
// A picture file's path split into the name its picture gets and its extension.

#include <string>

namespace diridodur {

struct PicturePath {
    std::string base;       // the path up to its extension's dot, directories kept
    std::string extension;  // after the dot, as written; "" when there is none
};

// Splits at the last "." after the last "\" or "/": a dot inside a directory name
// is not an extension's. A path without such a dot is all base, extension "".
PicturePath split_picture_path(const std::string& path);

}  // namespace diridodur
