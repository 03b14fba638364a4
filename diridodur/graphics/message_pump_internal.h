#pragma once
// Inside the library, beside message_pump.h: one pass of the message pump, for the
// library's own waits. Not installed: programs see only the public header.

#include "diridodur/graphics/message_pump.h"

namespace diridodur {

// One blocking pass: waits for a message, translates and dispatches it.
void message_pass();

}  // namespace diridodur
