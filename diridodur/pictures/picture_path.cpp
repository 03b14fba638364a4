/*
 * Cuts a path at the last dot of its final component: "a.b/c" stays whole, "a/b.tar.gz" gives
 * "a/b.tar" and "gz".
 */
#include "diridodur/pictures/picture_path_internal.h"

namespace diridodur {

PicturePath split_picture_path(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {path, ""};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

}  // namespace diridodur
