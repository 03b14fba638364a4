#pragma once
// The picture on show: opening a file into the picture store, showing it centred or
// tiled through the off-screen buffer, and the status line that describes it.

#include <cstdint>
#include <string>

namespace viewer {

// The name the shown picture has in the picture store.
inline constexpr const char* PICTURE = "SHOWN";

// Pictures load at the canvas row below what is loaded now (the skin).
void start_view();
// Loads the file (a path in the library's code page), in place of the picture shown.
// False when it could not be loaded; the library has said why, and nothing is shown.
bool open_picture(const std::string& path);
bool have_picture();
// Shows the picture (or, without one, an empty view) in one step, over the whole
// window; the caller draws its controls again afterwards.
void show_picture(bool tiled);

// The status line: the file, its size in pixels and the last effect.
void set_last_effect(const std::string& caption);
std::string status_text();

}  // namespace viewer
