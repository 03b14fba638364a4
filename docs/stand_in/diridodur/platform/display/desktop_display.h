#pragma once
// Stands in for the desktop's display when the guide's first program is built for its
// test and its picture: the scenario has installed the headless display already, so the
// program's own choice of display keeps that one. Internal linkage, so it can never
// clash with the real function.

#include <string>

namespace diridodur::platform {

[[maybe_unused]] static bool install_desktop_display(std::string&) { return true; }

}  // namespace diridodur::platform
