#pragma once
// Choosing a file to open or a name to save under, with the chooser started in a
// folder of the program's choice and listing the kinds of file the program handles.

#include <string>
#include <vector>

namespace diridodur {

// Texts in the library's code page.
struct FileChoice {
    bool save = false;       // a save chooser: the user may name a new file
    std::string title;
    std::string folder;      // where the chooser starts; "" the current directory
    std::string file_name;   // the name a save chooser suggests
    std::string filter_name; // what the patterns are called ("Pictures")
    std::vector<std::string> patterns;  // "*.jpg" ...; empty: every file (every file stays one choice away)
};

// The chosen file's full path, or "" when the user cancelled or the chooser failed;
// `error` is then "" after a cancel and the failure's word as choose_open_file gives
// it otherwise. A name the code page cannot hold has been refused in a message box and
// counts as cancelled.
std::string choose_file(const FileChoice& choice, std::string& error);

}  // namespace diridodur
