#include "diridodur/platform/system/page_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace diridodur::platform {

void zero_memory(void* p, std::size_t n) {
    if (n == 0) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p), end = begin + n;
    const std::uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
    if (first >= last) {
        std::memset(p, 0, n);
        return;
    }
    std::memset(p, 0, first - begin);
    // Private anonymous pages (static tables) read as zero once given back; should the
    // system refuse, writing the zeros still clears them.
    if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
        std::memset(reinterpret_cast<void*>(first), 0, last - first);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
}

}  // namespace diridodur::platform
