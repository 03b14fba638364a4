#pragma once
// Counts heap allocations in the benchmark program, so a benchmark can show that a
// hot path allocates nothing.

#include <cstddef>

namespace bench_support {

std::size_t allocations();

}  // namespace bench_support
