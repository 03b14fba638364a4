#pragma once
// Inside the library, beside skin.h: the pieces a skin is made of and its colour key.
// Not installed: programs see only the public header.

#include <array>
#include <cstdint>

#include "diridodur/objects/skin.h"

namespace diridodur {

inline constexpr std::int32_t SKIN_PIECES = 34;
// Pieces 1..16 lie in the skin's folder, the rest in its Window folder.
inline constexpr std::int32_t FIRST_WINDOW_PIECE = 17;

// The piece names in loading order (index 0 is piece 1).
extern const std::array<const char*, SKIN_PIECES> SKIN_PIECE_NAMES;

// Pixels of this colour in a piece are not drawn: red 123, green 123, blue 0.
Color skin_color_key();

}  // namespace diridodur
