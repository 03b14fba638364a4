#pragma once
// Loading a picture file of any supported type, chosen by its extension.

#include <string>

namespace diridodur {

// ixo, bmp (and rle, read from the .bmp of the same name), jpg and jpeg files load
// into the picture store, named after the path without its extension; any other
// extension is reported in a message box and nothing is loaded.
void load_picture_file(const std::string& path);

}  // namespace diridodur
