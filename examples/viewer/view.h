#pragma once
// The picture on show: opening a file into the picture store, showing it whole in the
// picture area (or at actual size, panned, or tiled) and the status line that
// describes it.

#include <cstdint>
#include <string>

namespace viewer {

// The name the shown picture has in the picture store.
inline constexpr const char* PICTURE = "SHOWN";

// Pictures load at the canvas row below what is loaded now (the skin). The picture
// area is the part of the window pictures are shown in.
void start_view(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h);
// Loads the file (a path in the library's code page), in place of the picture shown.
// False when it could not be loaded; the library has said why, and nothing is shown.
// A photograph is held fitted to the picture area; hold_full_picture makes the store
// hold it at the largest size the canvas room takes (for actual size, tiling, effects
// and saving), and is false when there is no picture (then, or because the file could
// not be read again).
bool open_picture(const std::string& path);
bool hold_full_picture();
bool have_picture();
// The path of the picture shown ("" without one).
const std::string& picture_path();

// Shows the picture (or, without one, an empty view) over the whole window: whole and
// centred in the picture area, never enlarged; at actual size from the pan position;
// or tiled. The caller draws its controls again afterwards.
void show_picture(bool tiled);

// Actual size (true) or the whole picture fitted into the picture area (false).
bool actual_size();
void set_actual_size(bool on);
// Moves the part shown at actual size by (dx, dy) pixels of the picture, as far as
// the picture reaches; false when nothing moved.
bool pan_by(std::int32_t dx, std::int32_t dy);

// Where the picture is shown and at what size (0 x 0 without one).
struct ShownRect {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};
ShownRect shown_rect();

// The status line: the file, its own size and the scale shown, the last effect.
void set_last_effect(const std::string& caption);
std::string status_text();

}  // namespace viewer
