#pragma once
// The programs' menu icons: icons/<program>-<size>.png under the output folder, drawn
// from fixed geometry so every run writes the same bytes.

#include <filesystem>

namespace icon_maker {

// hueprobe (a hue ring around a swatch) and diridodur-viewer (a framed landscape), each
// 48 x 48 and 128 x 128. False when a file cannot be written.
bool write_icons(const std::filesystem::path& base);

}  // namespace icon_maker
