#pragma once
// A command line as the desktop splits it into a program and its arguments.

#include <string>
#include <vector>

namespace diridodur {

// A program's argument as the desktop hands it over (UTF-8), in the library's code
// page (Windows-1252). False when it holds a character the code page has not; `text`
// is then the argument with such characters as "?", for telling the user which.
bool argument_text(const std::string& argument, std::string& text);

// The program's arguments after its name, as the desktop hands them over (UTF-8), from
// main's argc and argv; on Windows read from the wide command line, which keeps every
// character of a file name that argv's ANSI code page would lose.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace diridodur
