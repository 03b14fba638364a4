#pragma once
// Pointer shape handles: the system arrow and shapes loaded from cursor files.

#include <string>

#include "diridodur/platform/handles.h"

namespace diridodur::platform {

inline constexpr int MAX_CURSORS = 64;

HCursor load_arrow_cursor();
// 0 when the file cannot be read or is not a cursor. A path loaded before gives the
// same handle again.
HCursor load_cursor_from_file(const std::string& path);
// Makes the shape current (0: no pointer shape); returns the previous one.
HCursor set_cursor(HCursor cursor);
HCursor get_cursor();
void reset_cursors();

}  // namespace diridodur::platform
