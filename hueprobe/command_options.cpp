/*
 * Reads arguments in order and stops at the first help or unknown one; options set before it stay
 * set, and `refused` is written only on refusal.
 */
#include "hueprobe/command_options.h"

namespace hueprobe {

Parsed parse_options(const std::vector<std::string>& args, Options& options, std::string& refused) {
    options = Options{};
    for (const std::string& a : args) {
        if (a == "--anywhere") {
            options.space_picks_screen = true;
        } else if (a == "--help" || a == "-h") {
            return Parsed::help;
        } else {
            refused = a;
            return Parsed::refused;
        }
    }
    return Parsed::run;
}

}  // namespace hueprobe
