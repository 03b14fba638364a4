#pragma once
// JPEG files made by the tests themselves, with the system's encoder (libjpeg-turbo, or
// WIC on Windows).

#include "tests/support.h"

#include <vector>

namespace test_support {

// w x h pixels, 3 bytes each (red, green, blue), rows top first, as a 4:2:0 JPEG.
Bytes encode_jpeg(const std::vector<unsigned char>& rgb, int w, int h, int quality);

// A w x h JPEG of smooth ramps and 8-pixel squares, so that a misplaced pixel shows
// (4:2:0, quality 90).
Bytes encode_test_jpeg(int w, int h);

}  // namespace test_support
