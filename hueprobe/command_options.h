#pragma once
// hueprobe's command line.

#include <string>
#include <vector>

#include "hueprobe/hueprobe.h"

namespace hueprobe {

inline constexpr const char* USAGE =
    "usage: hueprobe [--anywhere]\n"
    "  Space picks a colour from hueprobe's window, P from anywhere on the screen\n"
    "  (with a magnifier); Space or P takes it, Escape keeps the old colour.\n"
    "  --anywhere  Space picks from anywhere on the screen too\n"
    "  --help      this text\n";

enum class Parsed { run, help, refused };

// The program's arguments after its name; `refused` names the first one not known.
Parsed parse_options(const std::vector<std::string>& args, Options& options, std::string& refused);

}  // namespace hueprobe
