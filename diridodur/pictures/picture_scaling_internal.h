#pragma once
// Inside the library, beside picture_scaling.h: resample_colours for a picture that
// arrives a row at a time, top row first, so that a reader never holds more than the
// result and a row of sums. Not installed: programs see only the public header.

#include <cstddef>
#include <cstdint>

#include "diridodur/pictures/picture_scaling.h"

namespace diridodur {

// Makes ready to reduce a sw x sh picture to dw x dh, no larger along either axis,
// written to dst (rows dst_stride colours apart). Allocates its sums here, before any
// row: false (nothing made ready) when a size is below 1, the result is larger than the
// source, or the memory cannot be had.
bool begin_row_reduction(std::int32_t sw, std::int32_t sh, std::int32_t dw, std::int32_t dh, Color* dst,
                         std::size_t dst_stride);

// The next source row (sw colours): each result row is written once its last source row
// is in, every result exactly as resample_colours gives it. Allocates nothing and throws
// nothing, so that it may run inside a decoder's callback; rows past the last are ignored.
void reduce_next_row(const Color* row);

}  // namespace diridodur
