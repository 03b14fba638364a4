#pragma once
// The computer the program runs on: what kind of machine it is, how it was started,
// shutting it down or restarting it, and the program's console.

#include <cstdint>

namespace diridodur {

// Non-zero on a low-end machine (one processor core, or less than 1 GiB of memory).
std::int32_t is_slow_machine();

// 0 normal start, 1 fail-safe start (rescue or emergency mode), 2 fail-safe start
// with network (Linux has none such, so never given).
std::int32_t clean_boot_mode();

// Ask the session to power the computer off, or to restart it; a refusal passes
// silently.
void shut_down_computer();
void restart_computer();

// The program gives up its terminal; when it has none, an error box says so.
void free_console();

}  // namespace diridodur
