#pragma once
// JPEG files made by the tests themselves, with libjpeg-turbo's encoder.

#include "tests/support.h"

namespace test_support {

// A w x h JPEG of smooth ramps and 8-pixel squares, so that a misplaced pixel shows
// (4:2:0, quality 90).
Bytes encode_test_jpeg(int w, int h);

}  // namespace test_support
