#pragma once
// The screen picker's magnifier: the screen pixels around the pointer, each shown as
// a block of one colour in the palette's place, the pointer's own pixel framed.

#include "diridodur/graphics/screen_read.h"

namespace hueprobe {

// What the magnifier shows: a band as wide as the palette's place allows (that place
// is 161 x 42), so that a pixel is hit among its neighbours on both sides.
inline constexpr std::int32_t MAGNIFIER_COLUMNS = 25;
inline constexpr std::int32_t MAGNIFIER_ROWS = 7;
inline constexpr std::int32_t MAGNIFIER_BLOCK = 6;

// Where the magnifier's top-left block lies in the window, and where its centre block.
std::int32_t magnifier_x();
std::int32_t magnifier_y();
std::int32_t magnifier_centre_x();
std::int32_t magnifier_centre_y();

// Covers the palette's place with the patch (MAGNIFIER_COLUMNS x MAGNIFIER_ROWS),
// black around it, and frames the centre block one pixel outside it, in white over a
// dark colour and black over a light one.
void draw_magnifier(const diridodur::ScreenPatch& patch);

// One line over the palette's place instead of the magnifier, when the screen cannot
// be read.
void draw_unreadable_screen_line();

}  // namespace hueprobe
