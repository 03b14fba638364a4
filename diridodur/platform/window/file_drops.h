#pragma once
// Files the user dropped on a window from another program. A drop reaches the window
// as one WM_DROPFILES message whose wparam is the drop's handle; the window procedure
// reads the files through the handle, and the default window procedure lets the drop
// go. The store keeps the latest DROP_CAPACITY drops, so a drop whose message was
// lost or never dispatched costs nothing for long: its handle then names no files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace diridodur::platform {

using Hdrop = std::uintptr_t;

inline constexpr int DROP_CAPACITY = 8;

// Keeps the files of a drop (their paths as the desktop spells them, UTF-8) and gives
// the drop's handle; 0 for a drop of no files.
Hdrop store_drop(const std::vector<std::string>& desktop_paths);

// The number of files of the drop; 0 for a handle that names none (any more).
int drop_file_count(Hdrop drop);
// File `index` (from 0) of the drop, every character of its name kept; empty when
// there is no such file.
std::filesystem::path drop_file(Hdrop drop, int index);
// Forgets the drop; its handle names no files afterwards.
void finish_drop(Hdrop drop);

void reset_file_drops();

}  // namespace diridodur::platform
