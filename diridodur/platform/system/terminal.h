#pragma once
// The process's terminal: standard streams that are terminals, and the controlling
// terminal of its session.

namespace diridodur::platform {

// Gives up the terminal as the desktop's console release does: stdin, stdout and
// stderr that are terminals are pointed at /dev/null, and the controlling terminal
// is let go. False, and nothing changed, when the process has no terminal at all.
bool release_terminal();

// The system services' console release (release_terminal on the desktop, a record
// under the headless display).
bool free_console();

}  // namespace diridodur::platform
