/*
 * Each conversion goes through the desktop's UTF-8 text: the platform functions turn a path into
 * it or back, and translate between it and the library's code page.
 */
#include "diridodur/graphics/path_text.h"

#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {

std::string path_utf8(const std::filesystem::path& path) { return platform::desktop_text_of(path); }

std::filesystem::path path_from_utf8(const std::string& utf8) { return platform::path_of_desktop_text(utf8); }

bool path_library_text(const std::filesystem::path& path, std::string& text) {
    return platform::from_desktop_text(platform::desktop_text_of(path), text);
}

std::string path_printable_text(const std::filesystem::path& path) {
    return platform::printable_library_text(platform::desktop_text_of(path));
}

std::filesystem::path path_from_library_text(const std::string& text) {
    std::string desktop = platform::to_desktop_text(text);
    // In UTF-8 no byte of a longer character equals a backslash, so replacing byte by byte changes
    // separators only.
    for (char& c : desktop)
        if (c == '\\') c = '/';
    return platform::path_of_desktop_text(desktop);
}

}  // namespace diridodur
