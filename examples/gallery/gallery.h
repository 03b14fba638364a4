#pragma once
// The gallery: every kind of object the library has, live in one window with the
// default skin. A program to read in one sitting, and to copy from.

namespace gallery {

// Opens the window, builds the objects and runs until Exit is clicked or the window
// is closed; returns the exit code (0).
int run();

}  // namespace gallery
