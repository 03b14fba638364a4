/*
 * Forwards waits and clock reads to the platform; a negative wait becomes 0 before the unsigned
 * cast.
 */
#include "diridodur/graphics/message_wait.h"

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/window/messages.h"

namespace diridodur {

bool wait_for_message(std::int32_t ms) { return platform::wait_message(ms < 0 ? 0 : static_cast<std::uint32_t>(ms)); }

std::uint64_t clock_ms() { return platform::backend().now_ms(); }

}  // namespace diridodur
