#pragma once
// A command line as the desktop splits it into a program and its arguments.

#include <string>
#include <vector>

namespace diridodur {

// Blanks (spaces and tabs) separate arguments; double quotes group blanks into an
// argument and are themselves dropped, so "" is an empty argument and a"b c"d is one
// argument, ab cd. Every other byte is taken literally: no shell, no variables, no
// patterns, no escapes (a backslash is an ordinary character, as in Windows paths).
// An unclosed quote groups to the end of the line.
std::vector<std::string> split_command_line(const std::string& line);

// A program's argument as the desktop hands it over (UTF-8), in the library's code
// page (Windows-1252). False when it holds a character the code page has not; `text`
// is then the argument with such characters as "?", for telling the user which.
bool argument_text(const std::string& argument, std::string& text);

}  // namespace diridodur
