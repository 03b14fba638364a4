#pragma once
// Inside the library, beside pointer.h: the module's reset. Not installed: programs see
// only the public header.

#include "diridodur/graphics/pointer.h"

namespace diridodur {

void reset_pointer_state();

}  // namespace diridodur
