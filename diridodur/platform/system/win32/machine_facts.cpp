// What Windows reports about the machine and how it was started: the system's own
// answers, asked through GetSystemMetrics.
#include "diridodur/platform/system/machine_facts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {

std::int32_t slow_machine() { return GetSystemMetrics(SM_SLOWMACHINE) != 0 ? 1 : 0; }

// 0 normal, 1 fail-safe, 2 fail-safe with network.
std::int32_t clean_boot() { return GetSystemMetrics(SM_CLEANBOOT); }

}  // namespace diridodur::platform
