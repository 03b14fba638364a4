#pragma once
// What the system reports about the machine and how it was started: Linux from its
// core count, memory and kernel command line (posix/), Windows from its own answers
// (win32/).

#include <cstdint>
#include <string_view>

namespace diridodur::platform {

// Linux: a machine with one processor core or less than this much memory counts as slow.
inline constexpr std::uint64_t SLOW_MACHINE_MEMORY = 1024ull * 1024 * 1024;

// 1 when `cores` online cores and `memory` bytes of memory make a slow machine, else 0.
std::int32_t slow_machine_from(long cores, std::uint64_t memory);

// Linux: how the system was started, from the kernel command line: 1 for a rescue or
// emergency start (single user, no network), 0 for a normal start. Linux has no
// standard fail-safe start with network, so 2 is never given.
std::int32_t clean_boot_from(std::string_view kernel_command_line);

// The same for this machine: on Linux from its online cores and physical memory and
// /proc/cmdline; on Windows as the system answers (clean_boot: 2 for a fail-safe
// start with network).
std::int32_t slow_machine();
std::int32_t clean_boot();

}  // namespace diridodur::platform
