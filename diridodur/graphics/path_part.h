#pragma once
// One part of a path: its directory, file name, extension, or name with extension.

#include <string>

namespace diridodur {

// Words "DIRECTORY", "FILENAME", "EXTENTION", "FILENAME+EXTENTION" (any case); any
// other word gives "". Both "\" and "/" separate directories; the directory keeps its
// trailing separator. Without a dot after the last separator the file name is "" and
// the extension is the whole path.
std::string path_part(const std::string& path, const std::string& part);

}  // namespace diridodur
