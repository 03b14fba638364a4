#pragma once
// The colour tool's program: start-up, main loop and shutdown.

namespace hueprobe {

// Runs the program on the platform backend already installed; the exit code.
int run();

}  // namespace hueprobe
