#pragma once
// Loading a picture file of any supported type, chosen by its extension.

#include <string>

namespace diridodur {

// ixo, bmp (and rle, read from the .bmp of the same name), jpg, jpeg and png files load
// into the picture store, named after the path without its extension; any other
// extension is reported in a message box and nothing is loaded.
void load_picture_file(const std::string& path);

// Loads the file as load_picture_file does and registers the picture under `name`
// instead of the path's base, which keeps the directories and may hold the ". , ( )"
// a lookup reads as separators. True when the file loaded. False when it did not: the
// readers have said why in message boxes, and no entry was added (the canvas at the
// load position may hold what the reader left there).
bool load_picture_file_as(const std::string& path, const std::string& name);

}  // namespace diridodur
