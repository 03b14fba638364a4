#pragma once
// Inside the library, beside dropped_files.h: what the window procedure notes drops
// with, and the reset. Not installed: programs see only the public header.

#include "diridodur/graphics/dropped_files.h"
#include "diridodur/platform/window/file_drops.h"

namespace diridodur {

// Notes every file of the drop of a WM_DROPFILES message.
void record_dropped_files(platform::Hdrop drop);

void reset_dropped_files();

}  // namespace diridodur
