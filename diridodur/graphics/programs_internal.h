#pragma once
// Inside the library, beside programs.h: the show command a show word gives. Not
// installed: programs see only the public header.

#include "diridodur/graphics/programs.h"

namespace diridodur {

// The show command for a show word: "HIDDEN" 0, "MINIMIZED" 6, "MAXIMIZED" 3,
// "NORMAL" 5 (any case, whole word); any other word 1, the desktop's ordinary start.
std::int32_t show_command(const std::string& show);

}  // namespace diridodur
