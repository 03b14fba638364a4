/*
 * Finds two positions, one just past the last separator and one just past the last dot, and
 * returns the part of the path before, between or after them that the word asks for.
 */
#include "diridodur/graphics/path_part.h"

#include "diridodur/graphics/text_rules.h"

namespace diridodur {

std::string path_part(const std::string& path, const std::string& part) {
    // Positions count from 1; 0 means "none".
    const std::size_t sep = path.find_last_of("\\/");
    const std::size_t slash = sep == std::string::npos ? 0 : sep + 1;
    const std::size_t last_dot = path.find_last_of('.');
    const std::size_t dot = (last_dot != std::string::npos && last_dot + 1 > slash) ? last_dot + 1 : 0;

    const std::string word = upper_ascii(part);
    if (word == "DIRECTORY") return path.substr(0, slash);
    if (word == "FILENAME") return dot == 0 ? std::string() : path.substr(slash, dot - 1 - slash);
    // A dot at the very end makes `dot` equal the path's size, which substr accepts: "dir\name."
    // gives 9 of 9, hence "".
    if (word == "EXTENTION") return path.substr(dot);
    if (word == "FILENAME+EXTENTION") return path.substr(slash);
    return std::string();
}

}  // namespace diridodur
