#pragma once
// Files the user dropped on the main window from a file manager or another program.
// Each drop is a message like a click or a key: the message pump (run_event_pass,
// pump_messages, a reader that waits for input) hands it to the window, which notes
// every file of it. The program takes them here, oldest first, whenever it likes.

#include <cstdint>
#include <filesystem>

namespace diridodur {

// Files waiting at most; past that the oldest is forgotten.
inline constexpr std::int32_t DROPPED_FILE_QUEUE = 32;

// The oldest dropped file not yet taken, as its full path in any script (what
// choose_file gives), or an empty path when none waits. A drop of several files
// gives each of them, in the order the desktop listed them.
std::filesystem::path next_dropped_file();

}  // namespace diridodur
