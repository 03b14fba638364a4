#pragma once
// Handing the window's messages to its procedure, and sleeping.

#include <cstdint>

namespace diridodur {

void pump_messages(std::int32_t n);
// A negative time means no sleep.
void sleep_ms(std::int32_t ms);

}  // namespace diridodur
