#pragma once
// What the Linux JPEG decoders share: the whole-picture one (libjpeg's API) and the
// reduced-size one (TurboJPEG) turn CMYK files into RGB alike.

#include <cstddef>

#include "diridodur/platform/jpeg_decoder.h"

namespace platform {

// Adobe's inverted CMYK, as libjpeg-turbo's own tools turn it into RGB: each of red,
// green, blue is its ink value times black / 255, rounded. In place, n colours.
void cmyk_to_rgb(Color* pixels, std::size_t n);

}  // namespace platform
