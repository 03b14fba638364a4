#pragma once
// The library's open-file dialog, announced to the user as not fully implemented: it
// lets the user choose a file and writes the choice and the chooser's error word on
// the surface, but hands nothing back.

#include <string>

namespace diridodur {

// Always returns "".
std::string open_file_dialog();

// The open-file chooser for a program that wants the choice: no notice box, nothing
// written on the surface, room for any path. Returns the chosen file's full path, or
// "" when the user cancelled or the chooser failed; `error` is then "" after a cancel
// and the failure's word (as open_file_dialog writes it) otherwise. A name the
// library's code page cannot hold has been refused in a message box already and
// counts as cancelled.
std::string choose_open_file(const std::string& title, std::string& error);

}  // namespace diridodur
