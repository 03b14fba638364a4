#pragma once
// Inside the library, beside jpeg_reader.h: the module's reset. Not installed: programs
// see only the public header.

#include "diridodur/pictures/jpeg_reader.h"

namespace diridodur {

// Releases the decoder and the buffers, as at program start.
void reset_jpeg_reader_state();

}  // namespace diridodur
