#pragma once
// Reading the screen beyond the program's own windows: what another program or the
// desktop shows around the pointer, for a picker that takes colours from anywhere.

#include <array>
#include <cstdint>

#include "diridodur/graphics/palette.h"

namespace diridodur {

// The largest side of a patch read at once: enough for any magnifier, small enough to
// read in one request per pointer move.
inline constexpr std::int32_t MAX_PATCH_SIDE = 33;

// Screen pixels around the pointer, row by row; the pointer's pixel is the centre one.
struct ScreenPatch {
    std::int32_t width = 0, height = 0;
    std::array<Color, MAX_PATCH_SIDE * MAX_PATCH_SIDE> pixels{};
};

inline Color patch_pixel(const ScreenPatch& p, std::int32_t x, std::int32_t y) {
    return p.pixels[static_cast<std::size_t>(y * p.width + x)];
}
inline Color patch_centre(const ScreenPatch& p) { return patch_pixel(p, p.width / 2, p.height / 2); }

// Reads the width x height screen pixels centred on the pointer, wherever it is, in
// one request to the display. These are the screen's own pixels: on a high-density
// screen one of them is smaller than a library pixel, so the centre is exactly the
// pixel under the pointer's tip. Pixels off the screen read as 255, 255, 255 (all bits
// set, as get_pixel gives outside the window). False, with an empty patch, when the
// display cannot read the screen (a Wayland desktop lets no program read other
// programs' pixels) or a side is not odd and within 1 .. MAX_PATCH_SIDE.
bool read_screen_around_pointer(std::int32_t width, std::int32_t height, ScreenPatch& patch);

}  // namespace diridodur
