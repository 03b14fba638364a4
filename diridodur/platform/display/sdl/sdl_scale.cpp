// Kept in its own file: the X11 headers define macros (None, Bool, Status...) that
// must not leak into the rest of the backend.
#include "diridodur/platform/display/sdl/sdl_scale.h"

#include "diridodur/platform/display/sdl/sdl_library.h"

#ifdef DIRIDODUR_SDL_X11
#include "diridodur/platform/display/sdl/x11_library.h"
#endif

#include <cerrno>  // program_invocation_short_name
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diridodur/platform/display/display_scale_choice.h"

namespace diridodur::platform::sdl {
namespace {

bool driver_is(const char* name) {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::strcmp(d, name) == 0;
}

// The X server's resource string (what xrdb loaded: Xft.dpi among it), read over a
// connection of our own: SDL's is reachable only through a window, and the scale must
// be known before the first window is made.
std::string x_resources() {
#ifdef DIRIDODUR_SDL_X11
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::string();
    const char* text = XResourceManagerString(d);
    std::string copy = text ? text : "";
    XCloseDisplay(d);
    return copy;
#else
    return std::string();
#endif
}

// SDL lists a Wayland output's own pixels as its largest mode and its desktop mode in
// the compositor's logical units; their ratio is the output's scale.
int wayland_output_scale() {
    SDL_DisplayMode native{}, desktop{};
    if (SDL_GetDisplayMode(0, 0, &native) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w < 1)
        return 0;
    return static_cast<int>(std::floor(static_cast<double>(native.w) / desktop.w + 0.5));
}

}  // namespace

SdlScale decide_scale() {
    ScaleFacts facts;
    facts.own_setting = std::getenv("DIRIDODUR_SCALE");
    std::string resources;
    const bool wayland = driver_is("wayland");
    const bool x11 = driver_is("x11");
    // Only when the user set nothing: opening a second connection costs start-up time.
    const bool own = facts.own_setting && *facts.own_setting;
    if (x11) {
        facts.gdk_scale = std::getenv("GDK_SCALE");
        if (!own) resources = x_resources();
        facts.x_resources = resources.c_str();
    } else if (wayland && !own) {
        facts.output_scale = wayland_output_scale();
    }
    std::string complaint;
    SdlScale scale;
    scale.pixels = choose_display_scale(facts, complaint);
    if (!complaint.empty()) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, complaint.c_str());
    scale.geometry = wayland ? 1 : scale.pixels;
    scale.large_buffer = wayland && scale.pixels > 1;
    scale.from_desktop = !own;
    return scale;
}

void fit_main_window(SdlScale& scale, std::int32_t window_w, std::int32_t window_h) {
    // On Wayland the window keeps its size in the compositor's units at any scale.
    if (!scale.from_desktop || scale.geometry < 2) return;
    SDL_Rect usable{}, screen{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || SDL_GetDisplayBounds(0, &screen) != 0) return;
    const int n = scale_that_fits(scale.geometry, window_w, window_h, Area{usable.x, usable.y, usable.w, usable.h},
                                  Area{screen.x, screen.y, screen.w, screen.h});
    scale.pixels = scale.geometry = n;
}

}  // namespace diridodur::platform::sdl
