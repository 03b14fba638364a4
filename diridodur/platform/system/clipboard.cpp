/*
 * Passes the text unconverted to the display backend and returns its answer.
 */
#include "diridodur/platform/system/clipboard.h"

#include "diridodur/platform/display/backend.h"

namespace diridodur::platform {

bool set_clipboard_text(const std::string& text) {
    return backend().set_clipboard_text(text);
}

}  // namespace diridodur::platform
