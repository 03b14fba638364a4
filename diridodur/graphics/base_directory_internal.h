#pragma once
// Inside the library, beside base_directory.h: setting the base directory, which
// resetting the objects and loading a skin do, and its reset. Not installed: programs
// see only the public header.

#include "diridodur/graphics/base_directory.h"

namespace diridodur {

// Stores `directory` with the separator appended unless it already ends with one
// ("/" or a backslash, which file opening accepts as a separator too).
void set_base_directory(std::string directory);

// Back to no base directory at all, as before the first reset of the object unit.
void reset_base_directory();

}  // namespace diridodur
