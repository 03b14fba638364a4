#pragma once
// The library's colour type and the named colours its painters use, in one place.

#include "diridodur/platform/raster/color.h"

namespace diridodur {

using platform::Color;
using platform::INVALID_COLOR;

namespace palette {

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r} | (Color{g} << 8) | (Color{b} << 16);
}

inline constexpr Color BLACK = rgb(0, 0, 0);
inline constexpr Color WHITE = rgb(255, 255, 255);
inline constexpr Color RED = rgb(255, 0, 0);
inline constexpr Color GREEN = rgb(0, 255, 0);
inline constexpr Color BLUE = rgb(0, 0, 255);
inline constexpr Color YELLOW = rgb(255, 255, 0);
// The status square: a window became active while none was / the active window changed.
inline constexpr Color PINK = rgb(255, 57, 240);
inline constexpr Color LEMON = rgb(252, 255, 39);
// Drawn buttons.
inline constexpr Color FACE = rgb(192, 192, 192);
inline constexpr Color LIGHT = rgb(223, 223, 223);
inline constexpr Color SHADOW = rgb(128, 128, 128);
inline constexpr Color HOVER_CAPTION = rgb(255, 230, 23);
// Text boxes, window panels and comment captions, the focus marker.
inline constexpr Color BOX_FRAME = rgb(44, 0, 255);
inline constexpr Color PANEL = rgb(208, 219, 241);
inline constexpr Color MARKER = rgb(255, 255, 50);

}  // namespace palette
}  // namespace diridodur
