#pragma once
// A small picture viewer built on the library: it opens BMP, JPEG, PNG and ixo files,
// shows the picture whole, zoomed or tiled, turns it, shows it over the whole screen or
// the folder as a slideshow, and changes it with the library's effects, by buttons of
// the default skin, by keys or the mouse wheel.

#include <string>

namespace viewer {

// Runs the viewer on the display already installed, until Exit or the window closes;
// returns the exit code. `file` (a path as the desktop passes it, UTF-8) is shown first.
int run();
int run(const std::string& file);

}  // namespace viewer
