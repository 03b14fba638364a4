#pragma once
// File paths and the library's texts. Programs hold files as std::filesystem::path, so
// a name in any script reaches its file; the library's own texts are 8-bit code-page
// texts (Windows-1252), which these convert to and from without garbling a name.

#include <filesystem>
#include <string>

namespace diridodur {

// The path as the desktop spells it (UTF-8), and such a text as the path.
std::string path_utf8(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(const std::string& utf8);
// The path in the library's code page. False, `text` unchanged, when a character of
// it has no byte there.
bool path_library_text(const std::filesystem::path& path, std::string& text);
// The path in the library's code page for showing it, "?" for each character the code
// page has not.
std::string path_printable_text(const std::filesystem::path& path);
// A path the library spelled ("\" or "/" between folders) as the file system's path.
std::filesystem::path path_from_library_text(const std::string& text);

}  // namespace diridodur
