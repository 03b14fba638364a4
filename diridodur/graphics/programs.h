#pragma once
// Starting other programs and opening folders and files with the desktop's opener.

#include <cstdint>
#include <string>
#include <vector>

namespace diridodur {

// Starts the program a command line names (never through a shell; on POSIX systems
// split by split_command_line, on Windows the line as it is) and returns at once;
// nothing is reported when it cannot start.
void run_program(const std::string& command, const std::string& show);

// The same with the program and its arguments already apart: each is handed over
// whole, whatever blanks or quotes it holds.
void run_program_arguments(const std::vector<std::string>& arguments, const std::string& show);

// Opens a folder (or a file, with the program the desktop associates with it) through
// xdg-open (the shell's "open" on Windows); returns at once, nothing is reported.
void open_folder(const std::string& path);

}  // namespace diridodur
