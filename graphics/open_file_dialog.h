#pragma once
// The library's open-file dialog, announced to the user as not fully implemented: it
// lets the user choose a file and writes the choice and the chooser's error word on
// the surface, but hands nothing back.

#include <string>

namespace diridodur {

// Always returns "".
std::string open_file_dialog();

}  // namespace diridodur
