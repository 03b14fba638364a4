#pragma once
// What a fitted load reports: a picture file decoded no larger than a box, so that a
// viewer opens a photograph of any size without its full-size pixels.

#include <cstdint>

namespace diridodur {

struct FittedLoad {
    bool loaded = false;
    // The picture's own size, upright (a quarter turn swaps a JPEG file's sides).
    std::int32_t file_width = 0, file_height = 0;
    // The size registered: fit_size of the upright size into the box asked for and the
    // canvas room from the load position.
    std::int32_t width = 0, height = 0;
    std::int32_t orientation = 1;  // as a JPEG file records it (jpeg_orientation); 1 for others
};

}  // namespace diridodur
