#pragma once
// Pictures at another size: the size that fits a box, resampling a block of colours
// (area-averaging where it shrinks, whole-pixel blocks where it grows) and a stored
// picture drawn into any rectangle of the surface that way.

#include <cstddef>
#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

struct PictureSize {
    std::int32_t width = 0, height = 0;
};

// The largest size with the proportions of width x height that fits max_width x
// max_height, never larger than width x height itself: a picture that fits keeps its
// size. The shorter side is rounded to the nearest pixel (halves up) and is at least
// 1. 0 x 0 when any argument is below 1.
PictureSize fit_size(std::int32_t width, std::int32_t height, std::int32_t max_width, std::int32_t max_height);

// A source of sw x sh colours resampled to dw x dh, of which the part from column x0
// and row y0, w x h colours, is written to `dst` (row after row, `dst_stride` colours
// apart). Along an axis that shrinks (or keeps its size) each result is the mean of
// the source area it covers, every source pixel weighted by the part of it that lies
// inside, rounded half up; along an axis that grows each source pixel becomes a block
// of whole pixels. Red, green and blue are averaged apart; the top byte of a result
// is 0. Nothing happens unless every size is at least 1 and the part lies inside
// dw x dh.
void resample_colours(const Color* src, std::int32_t sw, std::int32_t sh, std::size_t src_stride, std::int32_t dw,
                      std::int32_t dh, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h, Color* dst,
                      std::size_t dst_stride);

// The picture's drawn area (what draw_picture shows) resampled to width x height and
// put on the surface with its top-left pixel at (x, y), clipped to the surface,
// appearing in one step as the buffered placements do. The transparent colour is
// drawn like any other. A name that matches no picture, an empty picture or a size
// below 1 draws nothing.
void draw_picture_scaled(const std::string& name, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height);

// The same for colours a program holds outside the picture store (a photograph's
// full-size rows, larger than the canvas): sw x sh colours, rows `src_stride` colours
// apart, resampled to width x height and put on the surface at (x, y) in one step.
// Nothing for a null source or a size below 1.
void draw_colours_scaled(const Color* src, std::int32_t sw, std::int32_t sh, std::size_t src_stride, std::int32_t x,
                         std::int32_t y, std::int32_t width, std::int32_t height);

}  // namespace diridodur
