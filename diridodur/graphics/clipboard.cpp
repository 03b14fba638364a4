/*
 * Hands the text unchanged to the platform clipboard and returns its answer.
 */
#include "diridodur/graphics/clipboard.h"

#include "diridodur/platform/system/clipboard.h"

namespace diridodur {

bool copy_to_clipboard(const std::string& text) { return platform::set_clipboard_text(text); }

}  // namespace diridodur
