#pragma once
// What the Windows desktop does for a program, for the Windows system services
// (system_services.h). Tests never reach it.

#include <cstdint>

namespace diridodur::platform::win32 {

// Shuts down or restarts the computer (EWX_* flags): the process takes the shutdown
// privilege it holds but has not switched on, then asks the system. A refusal passes
// silently, as elsewhere.
void exit_windows(std::uint32_t flags);

}  // namespace diridodur::platform::win32
