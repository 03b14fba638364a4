/*
 * Forwards the flags to the backend; without an exit_windows there, nothing happens.
 */
#include "diridodur/platform/power.h"

#include "diridodur/platform/backend.h"

namespace platform {

void exit_windows_ex(std::uint32_t flags, std::uint32_t) {
    if (backend().exit_windows) backend().exit_windows(flags);
}

}  // namespace platform
