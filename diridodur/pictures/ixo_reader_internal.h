#pragma once
// Inside the library, beside ixo_reader.h: the current colour and the module's reset.
// Not installed: programs see only the public header.

#include "diridodur/graphics/palette.h"
#include "diridodur/pictures/ixo_reader.h"

namespace diridodur {

// The colour the next pixel would get: it outlives a load, and clear_pictures leaves it.
Color ixo_current_color();

// Back to program start: current colour 0, read buffers released.
void reset_ixo_reader_state();

}  // namespace diridodur
