#include "diridodur/platform/system/held_directory.h"

#include <fcntl.h>
#include <unistd.h>

namespace diridodur::platform {

HeldDirectory hold_current_directory() {
    // O_PATH needs no read permission on the folder, and fchdir accepts it.
    return HeldDirectory{open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)};
}

bool return_to_directory(const HeldDirectory& held) { return held.fd >= 0 && fchdir(held.fd) == 0; }

void release_directory(HeldDirectory& held) {
    if (held.fd >= 0) close(held.fd);
    held.fd = -1;
}

}  // namespace diridodur::platform
