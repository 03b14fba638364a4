#pragma once
// Choosing a file to open or a name to save under, with the chooser started in a
// folder of the program's choice and listing the kinds of file the program handles.

#include <filesystem>
#include <string>
#include <vector>

namespace diridodur {

// Texts in the library's code page; the folder and the name are the file system's, in
// any script.
struct FileChoice {
    bool save = false;       // a save chooser: the user may name a new file
    std::string title;
    std::filesystem::path folder;     // where the chooser starts; empty: the current directory
    std::filesystem::path file_name;  // the name a save chooser suggests
    std::string filter_name; // what the patterns are called ("Pictures")
    std::vector<std::string> patterns;  // "*.jpg" ...; empty: every file (every file stays one choice away)
};

// The chosen file's full path, whatever script its name is in, or an empty path when
// the user cancelled or the chooser failed; `error` is then "" after a cancel and the
// failure's word as choose_open_file gives it otherwise.
std::filesystem::path choose_file(const FileChoice& choice, std::string& error);

}  // namespace diridodur
