#pragma once
// Handing the window's messages to its procedure, and sleeping.

#include <cstdint>

namespace diridodur {

// One blocking pass: waits for a message, translates and dispatches it.
void message_pass();
void pump_messages(std::int32_t n);
// A negative time means no sleep.
void sleep_ms(std::int32_t ms);

}  // namespace diridodur
