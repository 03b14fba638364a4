#define DIRIDODUR_X11_LIBRARY_LOADER
#include "diridodur/platform/display/sdl/x11_library.h"

#include <dlfcn.h>

namespace diridodur::platform::sdl {

X11Library x11_library;

bool open_x11_library() {
    if (x11_library.handle) return true;
    if (!sdl_library.handle) return false;
    // SDL has already loaded the X client library when it runs on X11, so this finds
    // that same copy, whose connection SDL's windows use.
    void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    X11Library loaded;
    loaded.handle = handle;
    loaded.SDL_GetWindowWMInfo =
        reinterpret_cast<decltype(loaded.SDL_GetWindowWMInfo)>(dlsym(sdl_library.handle, "SDL_GetWindowWMInfo"));
    bool complete = loaded.SDL_GetWindowWMInfo != nullptr;
#define DIRIDODUR_X11_LOAD(name)                                              \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(handle, #name)); \
    complete = complete && loaded.name;
    DIRIDODUR_X11_CALLS(DIRIDODUR_X11_LOAD)
#undef DIRIDODUR_X11_LOAD
    if (!complete) {
        dlclose(handle);
        return false;
    }
    x11_library = loaded;
    return true;
}

}  // namespace diridodur::platform::sdl
