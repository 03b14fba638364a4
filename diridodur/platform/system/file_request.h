#pragma once
// A chooser for opening or saving a file, with the folder it starts in and the kinds
// of file it lists: what a program that works on files of its own kind asks for.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace diridodur::platform {

// Texts in the desktop's encoding (UTF-8).
struct FileRequest {
    bool save = false;        // a save chooser: the user may name a new file
    std::string title;
    std::string folder;       // where the chooser starts; "" the current directory
    std::string file_name;    // the name a save chooser suggests
    std::string filter_name;  // what the patterns are called ("Pictures")
    std::vector<std::string> patterns;  // "*.jpg" ...; empty: every file
};

// Shows the chooser. True with the chosen file's `path`, whatever script its name is
// in; false on cancel (error 0) or failure (error set, one of the chooser's error
// codes of file_dialog.h).
bool request_file(const FileRequest& request, std::filesystem::path& path, std::uint32_t& error);

}  // namespace diridodur::platform
