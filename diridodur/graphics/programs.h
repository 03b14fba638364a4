#pragma once
// Starting other programs and opening folders and files with the desktop's opener.

#include <cstdint>
#include <string>

namespace diridodur {

// The show command for a show word: "HIDDEN" 0, "MINIMIZED" 6, "MAXIMIZED" 3,
// "NORMAL" 5 (any case, whole word); any other word 1, the desktop's ordinary start.
std::int32_t show_command(const std::string& show);

// Starts the program a command line names (never through a shell; on POSIX systems
// split by split_command_line, on Windows the line as it is) and returns at once;
// nothing is reported when it cannot start.
void run_program(const std::string& command, const std::string& show);

// Opens a folder (or a file, with the program the desktop associates with it) through
// xdg-open (the shell's "open" on Windows); returns at once, nothing is reported.
void open_folder(const std::string& path);

}  // namespace diridodur
