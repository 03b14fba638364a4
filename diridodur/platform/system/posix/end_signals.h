#pragma once
// Requests to end by signal, for a display that turns them into a quit (SDL does).

namespace diridodur::platform::posix {

// A request to end by signal (SIGTERM, SIGINT) reaches the program's loop as a quit;
// one the program has not followed within a moment (GRACE_MS) ends the process all the same.
// Called once the display has set its own handlers, which this one calls first.
void backstop_end_signals();

}  // namespace diridodur::platform::posix
