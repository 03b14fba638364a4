#include "diridodur/platform/desktop_text.h"
#include "diridodur/platform/sdl/sdl_parts.h"

namespace platform::sdl {

bool set_clipboard_text(const std::string& text) {
    // SDL owns the selection from now on and answers other programs' requests for it
    // whenever the program looks for input.
    return SDL_SetClipboardText(to_desktop_text(text).c_str()) == 0;
}

}  // namespace platform::sdl
