#pragma once
// Undoing effects: the stored picture's pixels as they were before each effect, newest
// last, as many as fit in a fixed amount of memory (the oldest go first).

#include <cstddef>
#include <string>

namespace viewer {

// The memory the kept steps may take together.
inline constexpr std::size_t UNDO_BYTES = std::size_t{64} << 20;

// Keeps the picture's pixels as they are now, before an effect changes them.
void remember_picture(const std::string& picture);
// Puts back the pixels of the newest step kept, and the picture's size where a turn
// changed it, and forgets the step; false when none is kept.
bool undo_last(const std::string& picture);
// How many steps are kept.
std::size_t undo_steps();
// Forgets every step (another picture is shown).
void forget_undo();

}  // namespace viewer
