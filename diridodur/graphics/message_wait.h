#pragma once
// Waiting without a blind sleep: a polling loop rests here until a message arrives or
// a short time passes, so it notices the next key or click at once and uses no CPU
// worth measuring meanwhile.

#include <cstdint>

namespace diridodur {

// Returns when a message waits (true) or after `ms` milliseconds (false). Nothing is
// taken from the queue. A negative time does not wait.
bool wait_for_message(std::int32_t ms);

// The display's clock in milliseconds from an arbitrary start, never going back (the
// headless display's virtual time in tests): for what a program does every so often.
std::uint64_t clock_ms();

}  // namespace diridodur
