/*
 * Forwards clipboard text to the backend, returning false when it supplies no handler.
 */
#include "diridodur/platform/clipboard.h"

#include "diridodur/platform/backend.h"

namespace platform {

bool set_clipboard_text(const std::string& text) {
    return backend().set_clipboard_text ? backend().set_clipboard_text(text) : false;
}

}  // namespace platform
