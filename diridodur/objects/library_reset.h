#pragma once
// Puts the whole library back to the state a freshly started program has, so that
// tests (and programs that start over) need no new process.

namespace diridodur {

// Calls the reset of every module that keeps state, top layer first. The display
// backend stays installed as it is; with a real display, call this only while no
// window is open.
void reset_library();

}  // namespace diridodur
