#pragma once
// The one off-screen buffer: a display-sized copy of the surface that pictures are
// drawn into out of sight and that reaches the surface in one block transfer. Also
// where the buffered placements and the surface filters compose what the user should
// see change in one step.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"
#include "diridodur/platform/bitmap.h"
#include "diridodur/platform/handles.h"

namespace diridodur {

// Makes the buffer and copies the surface's W x H area into it. While a buffer is
// open a second call keeps that buffer and what was drawn into it.
void begin_offscreen();
// The buffer's device context (0 when no buffer is open).
platform::Hdc offscreen_dc();
// Draws the picture into the buffer where draw_picture would put it on the surface,
// leaving out the transparent colour when transparency is on. Without an open buffer
// there is nowhere to draw and nothing happens.
void draw_picture_offscreen(const std::string& name, std::int32_t x, std::int32_t y);
// Copies the buffer's W x H area onto the surface, shows it and releases the buffer;
// nothing when no buffer is open.
void end_offscreen();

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
