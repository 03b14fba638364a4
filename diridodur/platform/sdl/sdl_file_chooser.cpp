// The open-file chooser on the desktop: the desktop's own chooser dialog, shown by
// zenity, started without a shell so the title cannot be read as a command.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "diridodur/platform/file_dialog.h"
#include "diridodur/platform/sdl/sdl_parts.h"

extern char** environ;

namespace platform::sdl {
namespace {

// A path longer than this is no path a buffer of the library could take anyway.
constexpr std::size_t MAX_ANSWER = 64 * 1024;

}  // namespace

bool open_file(const std::string& title, std::string& path, std::uint32_t& error) {
    error = 0;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = CDERR_INITIALIZATION;
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string t = title.empty() ? std::string("Open") : title;
    char arg0[] = "zenity", arg1[] = "--file-selection", arg2[] = "--title";
    char* argv[] = {arg0, arg1, arg2, t.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = CDERR_INITIALIZATION;  // no chooser on this desktop
        return false;
    }
    std::string answer;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0 && answer.size() < MAX_ANSWER) answer.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) {
        error = CDERR_INITIALIZATION;
        return false;
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
            path = answer;
            return !path.empty();
        case 1: return false;  // cancelled
        default: error = CDERR_INITIALIZATION; return false;
    }
}

}  // namespace platform::sdl
