#pragma once
// The screen picker: the swatch follows the colour under the pointer anywhere on the
// screen, other programs' windows and the desktop included, while a magnifier takes
// the palette's place. Started by P, or by the space bar in a run with --anywhere; the
// space bar, P again or a click take the colour, Escape keeps the one there was. The
// pointer is not taken over: a click reaches us only over our own window, and over
// another program's it is that program's.

#include <cstdint>

namespace hueprobe {

// The key that starts the screen picker whatever the space bar does: P, for pick. A
// P typed into a text box is the box's, never this.
inline constexpr std::int32_t SCREEN_PICK_KEY = 0x50;

// Whether P was pressed since the last look (the press is then forgotten).
bool screen_pick_requested();

// Runs the screen picker, once the key that started it is let go. Where the display
// cannot read the screen (a Wayland desktop) a line over the palette says so for a
// moment and the colour stays.
void pick_from_screen();

}  // namespace hueprobe
