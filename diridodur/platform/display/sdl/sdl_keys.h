#pragma once
// Physical keys to the desktop's virtual-key codes, as the library reads them.

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace diridodur::platform::sdl {

// The virtual-key code of a key, 0 for a key that has none. Letters follow the layout
// (the key that types 'z' is VK 'Z' on every Latin layout); the other keys follow
// their position. Keypad keys give digits and operators with Num Lock on, the
// navigation codes with it off.
int virtual_key(SDL_Scancode scancode, SDL_Keycode symbol, bool num_lock);

}  // namespace diridodur::platform::sdl
