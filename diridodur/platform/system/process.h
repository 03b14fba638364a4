#pragma once
// Starting other programs: never through a shell. On POSIX systems from an argument
// vector, found on PATH when the name has no slash; on Windows from the command line,
// which the started program splits itself.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace diridodur::platform {

// Starts argv[0] with the arguments that follow and returns at once; the program
// runs beside this one. It gets no descriptor of ours but stdin, stdout and stderr,
// and default signal handling. The system services hear of it either way, with
// `show`, the SW_* command for its first window.
// False when argv is empty or the program could not be started.
bool start_program(const std::vector<std::string>& argv, std::int32_t show);

// Starts a program from a command line: Windows hands `command_line` to the program as
// it is; POSIX systems start `argv`, the same line split by the library's rules.
bool start_command_line(const std::string& command_line, const std::vector<std::string>& argv, std::int32_t show);

// Opens a folder (or file) in the desktop's file manager: xdg-open on POSIX desktops,
// the shell's "open" verb on Windows. `path` is a native path (see native_path).
void open_in_file_manager(const std::string& path);

// Runs argv to its end and collects what it writes on stdout (at most `limit` bytes
// are kept). False when it could not be started or did not exit by itself; otherwise
// `exit_code` holds its exit status.
bool run_for_output(const std::vector<std::string>& argv, std::string& output, int& exit_code,
                    std::size_t limit = 64 * 1024);

// Waits for a program this one started (by its process id) to end. False when it is
// not such a program or did not exit by itself; otherwise `exit_code` holds its exit
// status.
bool wait_for_program(std::int32_t pid, int& exit_code);

// The running program's file, by its full path; empty when the system does not say.
std::filesystem::path running_program_file();

// This program's process id (for names of its own, such as a scratch folder).
std::uint32_t current_process_id();
// Starts argv as run_for_output does but returns at once, for a caller that reads the
// program's stdout from `out_fd` (its to close) and collects its end itself. POSIX
// systems only (the desktop's dialog programs).
bool start_with_output(const std::vector<std::string>& argv, int& pid, int& out_fd);

// This program's own arguments after its name, from main's argc and argv, as desktop
// texts (UTF-8): on Windows they are read again from the wide command line, since argv
// holds them in the ANSI code page, which loses characters; elsewhere argv as given.
std::vector<std::string> program_arguments(int argc, char** argv);

// Collects the exit status of started programs that have ended, so none lingers as a
// zombie; done at every start too. Forgets the rest.
void reset_process_state();

}  // namespace diridodur::platform
