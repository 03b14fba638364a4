#pragma once
// Inside the library, beside saved_surface.h: taking and dropping the copy, which the
// window procedure does, and the module's reset. Not installed: programs see only the
// public header.

#include "diridodur/graphics/saved_surface.h"

namespace diridodur {

void save_surface();
// Puts the copy back when the window is active or shown again, unless anything was
// drawn since it was taken; the copy is released either way.
void restore_surface_on_activation();

void release_saved_surface();

void reset_saved_surface();

}  // namespace diridodur
