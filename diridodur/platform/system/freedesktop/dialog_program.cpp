// A dialog shown by another program (the file chooser, the font chooser): while it is
// up, our windows stay painted and answer the window manager, and a request to end
// ends the dialog too.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"
#include "diridodur/platform/system/process.h"

namespace diridodur::platform::freedesktop {
namespace {

// How long one look at the dialog's output rests in the event pump.
constexpr std::uint32_t LOOK_MS = 20;
// A dialog asked to end gets this long before it is killed.
constexpr int END_GRACE_MS = 200;

struct DialogProgram {
    pid_t running = 0;  // the dialog program up now, 0 for none
};
DialogProgram dp;

// Reads what is there; false once the dialog closed its output.
bool read_available(int fd, std::string& output, std::size_t limit) {
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            if (output.size() < limit)
                output.append(buf, std::min(limit - output.size(), static_cast<std::size_t>(n)));
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void end_dialog(pid_t pid) {
    kill(pid, SIGTERM);
    for (int waited = 0; waited < END_GRACE_MS; waited += 10) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) return;
        usleep(10 * 1000);
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void end_dialog_program_now() {
    if (dp.running > 0) kill(dp.running, SIGKILL);
}

DialogRun run_dialog_program(const std::vector<std::string>& argv, std::string& output, int& exit_code) {
    output.clear();
    exit_code = -1;
    int pid_value = 0, fd = -1;
    if (!start_with_output(argv, pid_value, fd)) return DialogRun::not_started;
    const pid_t pid = pid_value;
    dp.running = pid;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    constexpr std::size_t LIMIT = 64 * 1024;
    bool open = true;
    for (;;) {
        if (open) open = read_available(fd, output, LIMIT);
        int status = 0;
        if (!open) {
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid || (r < 0 && errno != EINTR)) {
                dp.running = 0;
                close(fd);
                backend().dialog_ended();
                if (r != pid || !WIFEXITED(status)) return DialogRun::failed;
                exit_code = WEXITSTATUS(status);
                return DialogRun::ended;
            }
        }
        if (backend().wait_beside_dialog(pid, LOOK_MS)) {
            dp.running = 0;
            close(fd);
            end_dialog(pid);
            return DialogRun::program_ending;
        }
    }
}

}  // namespace diridodur::platform::freedesktop
