#pragma once
// Whole-number scaling for high-density screens: every library pixel is an N x N block
// of desktop pixels. The library keeps drawing, reading pixels and hit-testing at its
// own size; these rules translate at the border between the display and the library.
// Pure: no display, no state.

#include <cstdint>

namespace diridodur::platform {

inline constexpr int MAX_DISPLAY_SCALE = 4;

// A desktop coordinate (pointer, window place or size) as the library sees it:
// divided by n, rounding down (also left of and above the screen's origin, so that
// every desktop pixel belongs to exactly one library pixel).
std::int32_t to_library(std::int64_t desktop, int n);

// A library coordinate (a warp, a window's place or size) on the desktop: the corner
// of its N x N block.
std::int64_t to_desktop(std::int64_t library, int n);

// An area of the desktop (the screen, the part of it free of panels) in library
// pixels: the whole library pixels that lie inside it, so that a window fitted to it
// stays clear of what surrounds it.
struct Area {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};
Area area_to_library(const Area& desktop, int n);

}  // namespace diridodur::platform
