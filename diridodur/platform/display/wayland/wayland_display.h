#pragma once
// The Wayland display: real windows on a Wayland desktop through shared memory, no GPU
// needed.

#include <string>

namespace diridodur::platform::wayland {

// Connects to the compositor named by WAYLAND_DISPLAY and makes this the display;
// false, with a one-line `error`, when there is none or it lacks what windows need.
bool install(std::string& error);

}  // namespace diridodur::platform::wayland
