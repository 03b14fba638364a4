#pragma once
// The library's default skin, "Slate": the 34 ixo pieces of picture buttons, check
// boxes and window frames, drawn from fixed geometry.

#include <filesystem>

namespace skin_maker {

inline constexpr const char* DEFAULT_SKIN = "Slate";

// Writes Resources/Slate/*.ixo and Resources/Slate/Window/*.ixo below `base`; false
// (after a message on stderr) when a file cannot be written.
bool write_default_skin(const std::filesystem::path& base);

}  // namespace skin_maker
