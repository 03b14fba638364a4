/*
 * Reads the POSIX clocks and turns each timespec into one signed nanosecond count.
 */
#include "diridodur/platform/system/posix/clocks.h"

#include <time.h>

namespace diridodur::platform::posix {
namespace {

// The seconds are widened before multiplying, so the product is formed in 64 bits: 2 s and 5 ns
// give 2000000005.
std::int64_t ns_of(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

}  // namespace

std::uint64_t monotonic_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(ns_of(t) / 1000000);
}

void frame_clock(std::int64_t& wall_ns, std::int64_t& cpu_ns) {
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_REALTIME, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    wall_ns = ns_of(wall);
    cpu_ns = ns_of(cpu);
}

}  // namespace diridodur::platform::posix
