#pragma once
// The compositor's keys as the library's virtual keys.

#include <cstdint>

namespace diridodur::platform::wayland {

// The virtual-key code of evdev key `code` (the wl_keyboard key, without xkb's offset
// of 8) whose symbol in the keymap, without modifiers, is `keysym`: the symbol decides
// where it names a key (the layout's letters, as on X11; digits, Enter, arrows...),
// else the key's place; keypad keys follow Num Lock. 0 for a key the library has no
// code for.
int virtual_key(std::uint32_t code, std::uint32_t keysym, bool num_lock);

}  // namespace diridodur::platform::wayland
