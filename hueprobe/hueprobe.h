#pragma once
// The colour tool: start-up, the main loop with the space-bar picker, the repaint,
// and shutdown.

#include <cstdint>

#include "diridodur/graphics/main_window.h"

namespace hueprobe {

// The longest rest between two looks at the keys and the pointer while picking. Any
// key or pointer motion ends the rest at once; the time-out only matters for a pointer
// moving outside the window, which sends the window nothing.
inline constexpr std::int32_t PICK_WAIT_MS = 20;

// How a run is set up from the command line (see command_options.h).
struct Options {
    // --anywhere: the space bar starts the screen picker instead of the window's.
    bool space_picks_screen = false;
};

// Runs the program on the platform backend already installed; returns the exit code.
int run();
int run_with(const Options& options);

// Opens the window, creates the objects, loads and draws the palette.
void start_up();

void draw_background();
void draw_swatch(diridodur::Color c);
void repaint_tool();

// Where the palette is drawn from; its first pixel lands one right of and one below
// this point, as draw_picture places pictures.
std::int32_t palette_x();
std::int32_t palette_y();

// The window was closed from outside.
bool window_gone();
// Waits, looking at the key now and then, while it is held down.
void wait_for_release(std::int32_t key);
// Takes a picked colour into the three boxes, as the space-bar picker does.
void take_colour(diridodur::Color c);

}  // namespace hueprobe
