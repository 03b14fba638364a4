/*
 * Checks both sides, lets the platform fill the pixel array, and gives the patch its size last.
 */
#include "diridodur/graphics/screen_read.h"

#include "diridodur/platform/display/screen_read.h"

namespace diridodur {

bool read_screen_around_pointer(std::int32_t width, std::int32_t height, ScreenPatch& patch) {
    // Cleared first, so either failure below leaves an empty patch whatever it held before.
    patch.width = patch.height = 0;
    const auto fits = [](std::int32_t side) { return side >= 1 && side <= MAX_PATCH_SIDE && side % 2 == 1; };
    if (!fits(width) || !fits(height)) return false;
    if (!platform::read_screen_around_pointer(width, height, patch.pixels.data())) return false;
    patch.width = width;
    patch.height = height;
    return true;
}

}  // namespace diridodur
