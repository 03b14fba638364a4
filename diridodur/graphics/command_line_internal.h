#pragma once
// Inside the library, beside command_line.h: splitting a command line, which starting a
// program does. Not installed: programs see only the public header.

#include "diridodur/graphics/command_line.h"

namespace diridodur {

// Blanks (spaces and tabs) separate arguments; double quotes group blanks into an
// argument and are themselves dropped, so "" is an empty argument and a"b c"d is one
// argument, ab cd. Every other byte is taken literally: no shell, no variables, no
// patterns, no escapes (a backslash is an ordinary character, as in Windows paths).
// An unclosed quote groups to the end of the line.
std::vector<std::string> split_command_line(const std::string& line);

}  // namespace diridodur
