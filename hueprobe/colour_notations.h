#pragma once
// The tool's colour: the RED, GREEN and BLUE texts become the current colour and its
// three read-outs (RGB, HTML and OPENGL comments).

#include <cstdint>

#include "diridodur/graphics/main_window.h"

namespace hueprobe {

// True when the three texts changed since the last call and the read-outs were rewritten.
bool update_colour_notations();

double component_fraction(std::int32_t v);

// The colour the texts give (the picker also sets it while the user picks).
diridodur::Color current_colour();
void set_current_colour(diridodur::Color c);

// Forgets the last texts, so the next update rewrites the read-outs.
void release_colour_texts();

void reset_colour_notations();

}  // namespace hueprobe
