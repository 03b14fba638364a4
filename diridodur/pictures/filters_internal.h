#pragma once
// Inside the library, beside filters.h: the module's reset. Not installed: programs see
// only the public header.

#include "diridodur/pictures/filters.h"

namespace diridodur {

// Puts the dissolve's random generator back to its program-start state.
void reset_filters_state();

}  // namespace diridodur
