#pragma once
// The whole-number scale the SDL display draws at on a high-density screen.

#include <cstdint>

namespace diridodur::platform::sdl {

struct SdlScale {
    // Each framebuffer pixel is shown as a pixels x pixels block.
    int pixels = 1;
    // Desktop coordinates (window places and sizes, the pointer, the screen) are this
    // many times the library's: the scale on X11, 1 on Wayland, where the compositor
    // already speaks in logical units and the window's buffer alone is larger.
    int geometry = 1;
    // The window asks SDL for a buffer of pixels x its size (Wayland).
    bool large_buffer = false;
    // The desktop gave the scale (DIRIDODUR_SCALE did not): the main window may lower it.
    bool from_desktop = false;
};

// Decides the scale once, after SDL_Init, from DIRIDODUR_SCALE and the desktop's own
// setting; a refused DIRIDODUR_SCALE is reported in one line on standard error.
SdlScale decide_scale();

// Once the program's main window (its first) has its size, `window_w` x `window_h`
// library pixels with its frame, and before anything is shown at the scale: a scale
// the desktop gave is lowered until the window fits in the screen's usable area
// (scale_that_fits). The user's own DIRIDODUR_SCALE is kept as it is.
void fit_main_window(SdlScale& scale, std::int32_t window_w, std::int32_t window_h);

}  // namespace diridodur::platform::sdl
