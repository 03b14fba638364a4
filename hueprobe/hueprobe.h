#pragma once
// The colour tool: start-up, the main loop with the space-bar picker, the repaint,
// and shutdown.

#include "diridodur/graphics/main_window.h"

namespace hueprobe {

// Runs the program on the platform backend already installed; returns the exit code.
int run();

// Opens the window, creates the objects, loads and draws the palette.
void start_up();

void draw_background();
void draw_swatch(diridodur::Color c);
void repaint_tool();

}  // namespace hueprobe
