// What Windows reports about the machine and how it was started: the system's own
// answers, asked through GetSystemMetrics.
#include "diridodur/platform/machine_facts.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have asked for it already
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {

std::int32_t slow_machine() { return GetSystemMetrics(SM_SLOWMACHINE) != 0 ? 1 : 0; }

// 0 normal, 1 fail-safe, 2 fail-safe with network.
std::int32_t clean_boot() { return GetSystemMetrics(SM_CLEANBOOT); }

}  // namespace platform
