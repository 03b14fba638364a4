#include "diridodur/platform/system/power.h"

#include "diridodur/platform/display/backend.h"

namespace diridodur::platform {

void exit_windows_ex(std::uint32_t flags, std::uint32_t) {
    if (backend().exit_windows) backend().exit_windows(flags);
}

}  // namespace diridodur::platform
