#include "diridodur/platform/system/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/window/window.h"

extern char** environ;

namespace diridodur::platform {
namespace {

// Started programs whose end has not been collected yet. A program that outlives a
// full table is no longer watched and stays a zombie once it ends; 64 programs
// running at once from one tool is far beyond any use.
constexpr std::size_t MAX_CHILDREN = 64;

struct ProcessState {
    std::array<pid_t, MAX_CHILDREN> children{};
};
ProcessState ps;

void collect_ended() {
    for (pid_t& pid : ps.children) {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0) pid = 0;  // ended, or not ours any more
    }
}

void remember(pid_t pid) {
    for (pid_t& slot : ps.children)
        if (slot == 0) {
            slot = pid;
            return;
        }
}

// Spawns argv with `actions` applied; the child starts with an empty signal mask and
// default handlers, whatever this program (or its display library) set up.
bool spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, pid_t& pid) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Nothing of ours (the display connection, open files) leaks into the program.
    posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1);
    const int rc = posix_spawnp(&pid, args[0], actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0;
}

}  // namespace

bool start_program(const std::vector<std::string>& argv, std::int32_t show) {
    collect_ended();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    pid_t pid = 0;
    const bool started = spawn(argv, &actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    if (started) remember(pid);
    system_services().program_started(argv, show, started ? pid : 0);
    return started;
}

bool start_command_line(const std::string&, const std::vector<std::string>& argv, std::int32_t show) {
    return start_program(argv, show);
}

void open_in_file_manager(const std::string& path) {
    if (path.empty()) return;  // nothing to open; the opener would only complain
    // A path that starts with "-" would be read by the opener as one of its options.
    start_program({"xdg-open", path[0] == '-' ? "./" + path : path}, SW_SHOWNORMAL);
}

bool start_with_output(const std::vector<std::string>& argv, int& pid, int& out_fd) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t started_pid = 0;
    const bool started = spawn(argv, &actions, started_pid);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!started) {
        close(out[0]);
        return false;
    }
    pid = started_pid;
    out_fd = out[0];
    return true;
}

bool run_for_output(const std::vector<std::string>& argv, std::string& output, int& exit_code, std::size_t limit) {
    output.clear();
    exit_code = -1;
    int pid = 0;
    int fd = -1;
    if (!start_with_output(argv, pid, fd)) return false;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            const std::size_t room = limit - std::min(limit, output.size());
            output.append(buf, std::min(room, static_cast<std::size_t>(n)));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    if (!WIFEXITED(status)) return false;
    exit_code = WEXITSTATUS(status);
    return true;
}

bool wait_for_program(std::int32_t pid, int& exit_code) {
    if (pid <= 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    for (pid_t& slot : ps.children)
        if (slot == pid) slot = 0;
    if (!WIFEXITED(status)) return false;
    exit_code = WEXITSTATUS(status);
    return true;
}

std::uint32_t current_process_id() { return static_cast<std::uint32_t>(::getpid()); }

void reset_process_state() {
    collect_ended();
    ps = ProcessState{};
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::filesystem::path running_program_file() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

}  // namespace diridodur::platform
