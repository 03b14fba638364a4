#pragma once
// The picture on show: opening a file into the picture store, showing it whole in the
// picture area (or at actual size, panned, or tiled), saving it, and the status line
// that describes it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace viewer {

// The name the shown picture has in the picture store.
inline constexpr const char* PICTURE = "SHOWN";

// Pictures load at the canvas row below what is loaded now (the skin). The picture
// area is the part of the window pictures are shown in.
void start_view(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h);
// Loads the file (a name in any script), in place of the picture shown. False when it
// could not be loaded; the library has said why, and nothing is shown. A JPEG, PNG or
// BMP file of any size is held fitted to the picture area, reduced while it is read;
// hold_full_picture makes the store hold it at the largest size the canvas room takes
// (for actual size, tiling, effects), and is false when there is no picture (then, or
// because the file could not be read again).
bool open_picture(const std::filesystem::path& path);
bool hold_full_picture();
bool have_picture();
// The path of the picture shown, or of the last one asked for when it could not be
// loaded (empty before any).
const std::filesystem::path& picture_path();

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

// Effects applied to the picture shown and not undone; loading sets it to 0. While it
// is 0 the picture is as its file has it.
std::int32_t edits();
void set_edits(std::int32_t n);
// The width and height a save writes: the file's own while nothing is edited (decoded
// again at full size), the size the effects were applied at otherwise.
struct SaveSize {
    std::int32_t width = 0, height = 0;
};
SaveSize save_size();
// Writes the picture as save_size says to `target` as a BMP file; false when it could
// not be written (or the file could not be read again).
bool save_picture_as(const std::filesystem::path& target);
// Loads the picture's file again at the size it is held at, undoing every effect.
bool reload_picture();

// The status line: the file, its own size and the scale shown, the last effect.
void set_last_effect(const std::string& caption);
std::string status_text();

}  // namespace viewer
