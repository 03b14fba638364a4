#pragma once
// The desktop's input rules, once for every display. A backend reports what the user
// did (the pointer moved, a button or key went down or up, a window was closed,
// uncovered, activated); this turns it into input state and window messages:
// mouse messages go to the window under the pointer in client coordinates (and get
// WM_SETCURSOR as they are taken), pointer motion is merged, Alt and F10 are system
// keys, and keys go to the focus window or else the active one.

#include <cstdint>
#include <string>
#include <vector>

#include "diridodur/platform/handles.h"

namespace diridodur::platform {

// The pointer is at screen point (x, y), over window `over` (0: whichever visible
// window is there).
void report_pointer_moved(std::int32_t x, std::int32_t y, Hwnd over = 0);

// Button 1 (left), 2 (middle) or 3 (right) went down or up where the pointer was last
// reported; other buttons are ignored.
void report_button(int button, bool down, Hwnd over = 0);

// The wheel turned by `delta`, WHEEL_DELTA a notch (positive: away from the user),
// where the pointer was last reported; nothing for 0.
void report_wheel(std::int32_t delta, Hwnd over = 0);

// Virtual key `vk` went down or up; `held` tells whether the key counts as down
// afterwards (a modifier whose other side is still held stays down).
void report_key(int vk, bool down, bool held);
inline void report_key(int vk, bool down) { report_key(vk, down, down); }

void report_close(Hwnd hwnd);    // the user or the desktop asks the window to close
// The session or a signal asks the program to end: each of its windows is asked to
// close. False when it has none left.
bool report_close_all();
void report_exposed(Hwnd hwnd);  // uncovered: it gets WM_PAINT once nothing else waits
// Files were dropped on the window (their paths as the desktop spells them, UTF-8):
// one WM_DROPFILES message for them all (window/file_drops.h). A drop of no files, or
// on no window of ours, is nothing.
void report_files_dropped(Hwnd hwnd, const std::vector<std::string>& desktop_paths);
// The window became the desktop's active window, or stopped being it.
void report_activation(Hwnd hwnd, bool active);

// Packs two coordinates into a mouse message's lparam (low word x, high word y).
std::intptr_t pack_point(std::int32_t x, std::int32_t y);

}  // namespace diridodur::platform
