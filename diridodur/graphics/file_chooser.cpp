/*
 * Turns the program's choice into a platform request, runs it, and reports the outcome as a path
 * plus an error word. Titles and patterns are converted from the library's code page, while folder
 * and file name go through the separate conversion for paths.
 */
#include "diridodur/graphics/file_chooser.h"

#include <cstdint>

#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/system/file_request.h"

namespace diridodur {
namespace {

// The words choose_open_file gives for the same failures.
const char* error_word(std::uint32_t code) {
    switch (code) {
        case platform::FNERR_BUFFERTOOSMALL: return "BUFFFFFFFER";
        case platform::CDERR_MEMALLOCFAILURE: return "MEMALOC";
        case platform::CDERR_MEMLOCKFAILURE: return "MEMLOCK";
        case platform::CDERR_STRUCTSIZE: return "STRUCTSIZE";
        case platform::CDERR_INITIALIZATION: return "INIT";
        default: return "????????";
    }
}

}  // namespace

std::filesystem::path choose_file(const FileChoice& choice, std::string& error) {
    platform::FileRequest r;
    r.save = choice.save;
    r.title = platform::to_desktop_text(choice.title);
    r.folder = platform::desktop_text_of(choice.folder);
    r.file_name = platform::desktop_text_of(choice.file_name);
    r.filter_name = platform::to_desktop_text(choice.filter_name);
    for (const std::string& p : choice.patterns) r.patterns.push_back(platform::to_desktop_text(p));
    std::filesystem::path path;
    std::uint32_t code = 0;
    // Cleared before asking, so that a word left from an earlier call does not outlast a success
    // or a cancel.
    error.clear();
    if (platform::request_file(r, path, code)) return path;
    // A code of 0 means the user cancelled, and `error` then stays empty.
    if (code != 0) error = error_word(code);
    return {};
}

}  // namespace diridodur
