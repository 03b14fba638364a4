#pragma once
// Which whole-number scale a program draws at, decided once at start from what the
// user and the desktop say, and lowered when need be once the main window's size is
// known. Pure: the display backend gathers the facts.

#include <cstdint>
#include <string>

#include "diridodur/platform/display/display_scale.h"

namespace diridodur::platform {

// What is known about the desktop's density; an empty field says nothing. A backend
// fills what its desktop has: on X11 the GDK_SCALE variable and the X resource string
// (for Xft.dpi), on Wayland the output's scale, on Windows the window's DPI.
struct ScaleFacts {
    const char* own_setting = nullptr;  // DIRIDODUR_SCALE
    const char* gdk_scale = nullptr;    // GDK_SCALE
    const char* x_resources = nullptr;  // the X server's resource string ("Xft.dpi:\t192\n...")
    int output_scale = 0;               // the Wayland output's scale
    int window_dpi = 0;                 // the desktop's DPI for the window
};

// In this order: DIRIDODUR_SCALE when set (1, 2, 3 or 4; anything else is refused:
// `complaint` gets one line saying so and the scale is 1), then GDK_SCALE, Xft.dpi
// (dpi / 96 rounded to the nearest whole number), the output's scale, the window's
// DPI (likewise), and 1 when none of them says anything usable. A desktop's figure is
// kept within 1..MAX_DISPLAY_SCALE.
int choose_display_scale(const ScaleFacts& facts, std::string& complaint);

// The scale the program's main window is drawn at, once its size is known: the largest
// from `chosen` down to 1 at which the window (`window_w` x `window_h` library pixels,
// its frame included) fits in the usable area of the screen (`usable`, in desktop
// pixels), so that no part of it lies off the screen; 1 when it fits at none. A
// desktop's figure is rounded (150 % gives 2), and a window made for a normal screen is
// often too large for a dense one at the rounded figure. A window as large as the whole
// screen (`screen`, in desktop pixels) at `chosen`, or one border pixel larger, keeps
// `chosen`: the program asked for the whole screen, as it was at that scale.
int scale_that_fits(int chosen, std::int32_t window_w, std::int32_t window_h, const Area& usable, const Area& screen);

// The Xft.dpi value of an X resource string; 0 when it has none or it is no number.
double xft_dpi(const char* resources);

}  // namespace diridodur::platform
