// Open and save choosers with a start folder and file kinds: the desktop's own chooser
// dialog, shown by zenity, started without a shell so that no text given to it can be
// read as a command.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "diridodur/platform/file_dialog.h"
#include "diridodur/platform/sdl/sdl_parts.h"

extern char** environ;

namespace platform::sdl {
namespace {

constexpr std::size_t MAX_ANSWER = 64 * 1024;

std::vector<std::string> zenity_arguments(const FileRequest& r) {
    std::vector<std::string> a = {"zenity", "--file-selection", "--title",
                                  r.title.empty() ? std::string(r.save ? "Save" : "Open") : r.title};
    if (r.save) {
        a.push_back("--save");
        a.push_back("--confirm-overwrite");
    }
    // A folder with its separator is where the chooser starts; a name after it is the
    // name a save chooser suggests.
    if (!r.folder.empty() || !r.file_name.empty()) {
        std::string start = r.folder;
        if (!start.empty() && start.back() != '/') start += '/';
        a.push_back("--filename=" + start + r.file_name);
    }
    if (!r.patterns.empty()) {
        std::string filter = (r.filter_name.empty() ? std::string("Files") : r.filter_name) + " |";
        for (const std::string& p : r.patterns) filter += " " + p;
        a.push_back("--file-filter=" + filter);
        a.push_back("--file-filter=All files | *");
    }
    return a;
}

}  // namespace

bool choose_file(const FileRequest& request, std::string& path, std::uint32_t& error) {
    error = 0;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = CDERR_INITIALIZATION;
        return false;
    }
    std::vector<std::string> args = zenity_arguments(request);
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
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
