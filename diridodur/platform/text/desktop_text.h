#pragma once
// Texts crossing the desktop boundary. The library's texts are 8-bit Windows-1252
// texts; the desktop (file names, window titles, dialogs) speaks UTF-8. Every
// crossing converts here, so a name is neither garbled nor cut short on the way.

#include <filesystem>
#include <string>

namespace diridodur::platform {

// Library text as desktop text. Every byte has a character (the five bytes the code
// page leaves undefined stand for the control characters of the same number), so
// this always succeeds and converts back exactly.
std::string to_desktop_text(const std::string& library_text);

// Desktop text as library text. False, with `library_text` unchanged, when the text
// is not valid UTF-8 or holds a character that Windows-1252 does not have.
bool from_desktop_text(const std::string& desktop_text, std::string& library_text);

// The desktop text for showing in a message: characters the library cannot hold
// become "?" (for telling the user which name was refused).
std::string printable_library_text(const std::string& desktop_text);

// A file's path as desktop text and back, every character of its name kept (the
// system's own bytes on Linux, its UTF-16 name on Windows). Programs that work on
// files of any name hold std::filesystem::path; the desktop hands them UTF-8.
std::string desktop_text_of(const std::filesystem::path& path);
std::filesystem::path path_of_desktop_text(const std::string& desktop_text);

}  // namespace diridodur::platform
