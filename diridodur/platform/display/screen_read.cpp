/*
 * Hands the pixel read to the current backend and returns its success or failure unchanged.
 */
#include "diridodur/platform/display/screen_read.h"

#include "diridodur/platform/display/backend.h"

namespace diridodur::platform {

bool read_screen_around_pointer(std::int32_t w, std::int32_t h, Color* out) {
    return backend().read_screen_around_pointer(w, h, out);
}

}  // namespace diridodur::platform
