/*
 * Passes the shutdown or restart flags to the installed system services and drops the reason.
 */
#include "diridodur/platform/system/power.h"

#include "diridodur/platform/system/system_services.h"

namespace diridodur::platform {

void exit_windows_ex(std::uint32_t flags, std::uint32_t) { system_services().exit_windows(flags); }

}  // namespace diridodur::platform
