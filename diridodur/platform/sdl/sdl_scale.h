#pragma once
// The whole-number scale the SDL display draws at on a high-density screen.

namespace platform::sdl {

struct SdlScale {
    // Each framebuffer pixel is shown as a pixels x pixels block.
    int pixels = 1;
    // Desktop coordinates (window places and sizes, the pointer, the screen) are this
    // many times the library's: the scale on X11, 1 on Wayland, where the compositor
    // already speaks in logical units and the window's buffer alone is larger.
    int geometry = 1;
    // The window asks SDL for a buffer of pixels x its size (Wayland).
    bool large_buffer = false;
};

// Decides the scale once, after SDL_Init, from DIRIDODUR_SCALE and the desktop's own
// setting; a refused DIRIDODUR_SCALE is reported in one line on standard error.
SdlScale decide_scale();

}  // namespace platform::sdl
