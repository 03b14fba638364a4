#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/display/sdl/sdl_parts.h"

namespace diridodur::platform::sdl {

bool set_clipboard_text(const std::string& text) {
    // SDL owns the selection from now on and answers other programs' requests for it
    // whenever the program looks for input.
    return SDL_SetClipboardText(to_desktop_text(text).c_str()) == 0;
}

}  // namespace diridodur::platform::sdl
