/*
 * Opens SDL at run time and looks up each listed function by name, filling the one table that the
 * display's SDL calls go through. A later call returns at once when the table is already filled.
 */
#define DIRIDODUR_SDL_LIBRARY_LOADER
#include "diridodur/platform/display/sdl/sdl_library.h"

#include <dlfcn.h>

namespace diridodur::platform::sdl {

SdlLibrary sdl_library;

// The name is the library's run-time name, the ABI the display was built against.
bool open_sdl_library(std::string& why) {
    if (sdl_library.handle) return true;
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        why = reason ? reason : "cannot load libSDL2-2.0.so.0";
        return false;
    }
    // Filled aside and copied over only when complete, so a failure leaves the shared handle null
    // and a later call tries again.
    SdlLibrary loaded;
    loaded.handle = handle;
    // Keeps the first name not found; the lookups after it still run.
    const char* missing = nullptr;
#define DIRIDODUR_SDL_LOAD(name)                                                          \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(handle, #name)); \
    if (!loaded.name && !missing) missing = #name;
    DIRIDODUR_SDL_CALLS(DIRIDODUR_SDL_LOAD)
#undef DIRIDODUR_SDL_LOAD
    if (missing) {
        why = std::string("libSDL2-2.0.so.0 has no ") + missing;
        dlclose(handle);
        return false;
    }
    sdl_library = loaded;
    return true;
}

}  // namespace diridodur::platform::sdl
