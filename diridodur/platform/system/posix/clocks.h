#pragma once
// The system's clocks as the displays read them.

#include <cstdint>

namespace diridodur::platform::posix {

// Milliseconds on a clock that only goes forward.
std::uint64_t monotonic_ms();
// For the frame log: the wall-clock time and the CPU time the process has used, in ns.
void frame_clock(std::int64_t& wall_ns, std::int64_t& cpu_ns);

}  // namespace diridodur::platform::posix
