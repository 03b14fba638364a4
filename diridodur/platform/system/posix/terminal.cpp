#include "diridodur/platform/system/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace diridodur::platform {
namespace {

int open_controlling_terminal() { return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); }

}  // namespace

bool release_terminal() {
    const int tty = open_controlling_terminal();
    bool any = tty >= 0;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) any = any || isatty(fd);
    if (!any) return false;

    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (isatty(fd) && null >= 0) dup2(null, fd);  // dup2 clears close-on-exec on fd
    if (null >= 0) close(null);

    if (tty >= 0) {
        // A session leader that lets its terminal go sends SIGHUP to the terminal's
        // foreground group, which may be this process: that must not end it.
        struct sigaction ignore{}, old{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGHUP, &ignore, &old);
        ioctl(tty, TIOCNOTTY);
        sigaction(SIGHUP, &old, nullptr);
        close(tty);
    }
    return true;
}

}  // namespace diridodur::platform
