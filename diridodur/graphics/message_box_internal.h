#pragma once
// Inside the library, beside message_box.h: the count of boxes shown, which the picture
// loader reads, and the module's reset. Not installed: programs see only the public
// header.

#include "diridodur/graphics/message_box.h"

namespace diridodur {

// How many boxes message_box has shown since program start. The picture readers tell
// every problem of a load this way, so a load that raised the count did not work.
std::uint32_t message_boxes_shown();

void reset_message_box_state();

}  // namespace diridodur
