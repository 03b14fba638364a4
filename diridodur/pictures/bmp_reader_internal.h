#pragma once
// Inside the library, beside bmp_reader.h: the module's reset. Not installed: programs
// see only the public header.

#include "diridodur/pictures/bmp_reader.h"

namespace diridodur {

void reset_bmp_reader();

}  // namespace diridodur
