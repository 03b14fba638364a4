#include "diridodur/graphics/programs.h"

#include "diridodur/graphics/command_line.h"
#include "diridodur/graphics/command_line_internal.h"  // run_program splits its command line by the same rule
#include "diridodur/graphics/programs_internal.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/window/window.h"

namespace diridodur {
namespace {

struct ShowWord {
    const char* word;
    std::int32_t command;
};

constexpr ShowWord SHOW_WORDS[] = {
    {"HIDDEN", platform::SW_HIDE},
    {"MINIMIZED", platform::SW_MINIMIZE},
    {"MAXIMIZED", platform::SW_MAXIMIZE},
    {"NORMAL", platform::SW_SHOW},
};

}  // namespace

std::int32_t show_command(const std::string& show) {
    const std::string upper = upper_ascii(show);
    for (const ShowWord& w : SHOW_WORDS)
        if (upper == w.word) return w.command;
    return platform::SW_SHOWNORMAL;
}

void run_program(const std::string& command, const std::string& show) {
    std::vector<std::string> argv;
    for (const std::string& a : split_command_line(command)) argv.push_back(platform::to_desktop_text(a));
    // Windows hands the program the line as written; POSIX systems start it split.
    platform::start_command_line(platform::to_desktop_text(command), argv, show_command(show));
}

void run_program_arguments(const std::vector<std::string>& arguments, const std::string& show) {
    // The system takes names and arguments in the desktop's encoding, not the library's.
    std::vector<std::string> argv;
    argv.reserve(arguments.size());
    for (const std::string& a : arguments) argv.push_back(platform::to_desktop_text(a));
    platform::start_program(argv, show_command(show));
}

void open_folder(const std::string& path) {
    platform::open_in_file_manager(platform::native_path(path));
}

}  // namespace diridodur
