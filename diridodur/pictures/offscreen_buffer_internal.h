#pragma once
// Inside the library, beside offscreen_buffer.h: whether a buffer is open, composing
// effects in one step, and the module's reset. Not installed: programs see only the
// public header.

#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/platform/raster/bitmap.h"

namespace diridodur {

bool offscreen_open();

// Puts the buffer slot back to its program-start state (empty).
void reset_offscreen_state();

// Where an effect composes pixels that must appear in one step: in the open buffer
// when a program holds one (it shows at that program's end_offscreen), otherwise
// straight in the window's own pixels, which nobody sees until they are presented;
// finish_composition presents them then. Composing there gives the same pixels as
// drawing into a fresh buffer and transferring it, without the two copies.
struct Composition {
    platform::Bitmap* pixels = nullptr;  // nullptr: there is nothing to draw on
    // The points a transfer would carry to the surface: 0 .. width - 1, 0 .. height - 1.
    std::int32_t width = 0, height = 0;
    bool in_buffer = false;
    // False when the transfer would carry less than the surface's W x H (a window
    // larger than the display, or a surface rectangle larger than the window): a
    // filter that reads its neighbours must then work in a real buffer.
    bool whole_surface = true;
};
// `surface_area`: the transfer is the surface's W x H area (tiling, filters); otherwise
// a rectangle of the caller's, which only the buffer's and the window's size limit.
Composition begin_composition(bool surface_area);
void finish_composition(const Composition& c);

}  // namespace diridodur
