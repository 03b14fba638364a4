#pragma once
// Large static tables cost memory only where they are written. Clearing one by
// writing zeros would make every page of it resident; giving whole pages back to the
// system clears them just as well and keeps them free until used again.

#include <cstddef>

namespace diridodur::platform {

// Sets the n bytes at p to zero: whole pages inside the range are given back (they
// read as zero afterwards), the partial pages at either end are written.
void zero_memory(void* p, std::size_t n);

}  // namespace diridodur::platform
