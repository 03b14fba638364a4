#pragma once
// A small picture viewer built on the library: it opens BMP, JPEG and ixo files, shows
// the picture centred or tiled, and changes it with the library's effects, by buttons
// of the default skin or by keys.

#include <string>

namespace viewer {

// Runs the viewer on the display already installed, until Exit or the window closes;
// returns the exit code. `file` (a path as the desktop passes it, UTF-8) is shown first.
int run();
int run(const std::string& file);

}  // namespace viewer
