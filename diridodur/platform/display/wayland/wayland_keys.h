#pragma once
// The compositor's keys as the library's virtual keys.

#include <cstdint>

namespace diridodur::platform::wayland {

// The virtual-key code of evdev key `code` (the wl_keyboard key, without xkb's offset
// of 8); `keysym` is what the layout makes of it, so that the letter keys are the
// layout's letters as on X11; keypad keys follow Num Lock. 0 for a key the library
// has no code for.
int virtual_key(std::uint32_t code, std::uint32_t keysym, bool num_lock);

}  // namespace diridodur::platform::wayland
