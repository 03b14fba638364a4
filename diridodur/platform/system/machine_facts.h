#pragma once
// What Linux reports about the machine and how it was started.

#include <cstdint>
#include <string_view>

namespace diridodur::platform {

// A machine with one processor core or less than this much memory counts as slow.
inline constexpr std::uint64_t SLOW_MACHINE_MEMORY = 1024ull * 1024 * 1024;

// 1 when `cores` online cores and `memory` bytes of memory make a slow machine, else 0.
std::int32_t slow_machine_from(long cores, std::uint64_t memory);

// How the system was started, from the kernel command line: 1 for a rescue or
// emergency start (single user, no network), 0 for a normal start. Linux has no
// standard fail-safe start with network, so 2 is never given.
std::int32_t clean_boot_from(std::string_view kernel_command_line);

// The same for this machine: online cores and physical memory, /proc/cmdline.
std::int32_t slow_machine();
std::int32_t clean_boot();

}  // namespace diridodur::platform
