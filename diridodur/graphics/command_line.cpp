/*
 * Splits a command line in one pass over its bytes, with one flag for being inside quotes and one
 * for having begun an argument; argument conversion and argv reading go to the platform layer.
 */
#include "diridodur/graphics/command_line.h"

#include "diridodur/graphics/command_line_internal.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/process.h"

namespace diridodur {

std::vector<std::string> split_command_line(const std::string& line) {
    std::vector<std::string> args;
    std::string current;
    bool in_argument = false;  // a quote alone starts an argument, even an empty one
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            in_argument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            // The move leaves current in an unspecified state, so the clear() after it makes it
            // reusable. Further blanks push nothing, because in_argument is false by then.
            if (in_argument) args.push_back(std::move(current));
            current.clear();
            in_argument = false;
        } else {
            current.push_back(c);
            in_argument = true;
        }
    }
    if (in_argument) args.push_back(std::move(current));
    return args;
}

bool argument_text(const std::string& argument, std::string& text) {
    if (platform::from_desktop_text(argument, text)) return true;
    text = platform::printable_library_text(argument);
    return false;
}

std::vector<std::string> program_arguments(int argc, char** argv) { return platform::program_arguments(argc, argv); }

}  // namespace diridodur
