#pragma once
// The one off-screen buffer: a display-sized copy of the surface that pictures are
// drawn into out of sight and that reaches the surface in one block transfer. Also
// where the buffered placements and the surface filters compose what the user should
// see change in one step.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"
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

}  // namespace diridodur
