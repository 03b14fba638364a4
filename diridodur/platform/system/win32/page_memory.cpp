// Windows gives back pages of the program's image only as "contents may be discarded",
// which does not promise zeros, so the bytes are written.
#include "diridodur/platform/system/page_memory.h"

#include <cstring>

namespace diridodur::platform {

void zero_memory(void* p, std::size_t n) {
    if (n != 0) std::memset(p, 0, n);
}

}  // namespace diridodur::platform
