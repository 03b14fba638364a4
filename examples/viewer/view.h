#pragma once
// The picture on show: opening a file into the picture store, showing it whole in the
// picture area or zoomed and panned (or tiled), turning it, saving it, and the status
// line that describes it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <diridodur/diridodur.h>

#include "decode_thread.h"

namespace viewer {

// The name the shown picture has in the picture store.
inline constexpr const char* PICTURE = "SHOWN";

// Pictures load at the canvas row below what is loaded now (the skin). The picture
// area is the part of the window pictures are shown in.
void start_view(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h);
// The window changed size: the picture area is now this. A picture held at the old
// area's size is read again at the new one, so a larger window shows it sharp.
void set_view_area(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h);
// Loads the file (a name in any script), in place of the picture shown. False when it
// could not be loaded; the library has said why, and nothing is shown. A JPEG, PNG or
// BMP file of any size is held fitted to the picture area, reduced while it is read;
// hold_full_picture makes the store hold it at the largest size the canvas room takes
// (for tiling, effects, turns), and is false when there is no picture (then, or
// because the file could not be read again).
bool open_picture(const std::filesystem::path& path);
bool hold_full_picture();
bool have_picture();
// The path of the picture shown, or of the last one asked for when it could not be
// loaded (empty before any).
const std::filesystem::path& picture_path();

// Shows the picture (or, without one, an empty view) over the whole window: whole and
// centred in the picture area, never enlarged, or zoomed from the pan position; or
// tiled. The caller draws its controls again afterwards.
void show_picture(bool tiled);

// Zoom: the whole picture fitted into the area, or a percentage of the picture's own
// size. A zoom at a point of the window keeps the picture's pixel under it there (a
// point outside the area: its centre). Beyond what the store holds, a photo is shown
// from its file's own pixels, decoded once on a thread of its own and kept while it is
// shown; until they are there, the store's pixels are shown enlarged.
bool fitted_view();
void fit_view();
void zoom_to_percent(double percent, std::int32_t x, std::int32_t y);
// `steps` zoom levels up (negative: down) from the size shown; false when it stays.
bool zoom_by_steps(std::int32_t steps, std::int32_t x, std::int32_t y);
// The size shown in percent of the picture's own, as the status line says it.
double shown_percent();
// Moves the part shown by (dx, dy) window pixels, as far as the picture reaches along
// each side the area does not hold whole; false when nothing moved.
bool pan_by(std::int32_t dx, std::int32_t dy);
// Takes the file's own pixels once their thread has decoded them; true when the view
// now shows more of them than before, and so wants drawing again.
bool full_pixels_arrived();
// Whether the view waits for them: decoding, or to be started once a thread is free.
bool full_pixels_coming();

// Where the picture is shown and at what size (0 x 0 without one); when zoomed past
// the area it reaches beyond it.
struct ShownRect {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};
ShownRect shown_rect();

// Turns the held picture `quarters` quarter turns clockwise (negative: anticlockwise),
// reduced where the turned picture would not fit the canvas room; false when there is
// no picture. The caller remembers the pixels for undo first, and after undoing a
// turn tells it with turn_undone (the store then holds the picture as before it).
bool turn_picture(std::int32_t quarters);
void turn_undone(std::int32_t quarters);
// Quarter turns clockwise applied and not undone (0 to 3).
std::int32_t picture_turns();

// Effects and turns applied to the picture shown and not undone; loading sets it to
// 0. While it is 0 the picture is as its file has it. Of them, those that changed the
// colours (not turns): count_effect adds or takes one.
std::int32_t edits();
void set_edits(std::int32_t n);
void count_effect(std::int32_t n);
// The width and height a save writes: the file's own while no effect changed the
// colours (decoded again at full size, turned as shown), the size the effects were
// applied at otherwise.
struct SaveSize {
    std::int32_t width = 0, height = 0;
};
SaveSize save_size();
// Writes the picture as save_size says to `target` as a BMP file; false when it could
// not be written (or the file could not be read again).
bool save_picture_as(const std::filesystem::path& target);
// Loads the picture's file again at the size it is held at, undoing every effect and
// turn.
bool reload_picture();

// The size a picture decoded ahead is fitted into: the picture area, within the canvas
// room, as open_picture would hold it.
diridodur::PictureSize decode_ahead_size();
// Decodes the file whole and reduces it to fit `box`; false (and `out` empty) for a file
// only the library reads or one that cannot be read, which the caller then opens as
// usual. It reads no state of the viewer's or the library's, so it may run on a
// decoding thread.
bool decode_fitted(const std::filesystem::path& path, diridodur::PictureSize box, DecodedPicture& out);
// Shows it in place of the picture shown, as open_picture would have loaded it.
void open_decoded(DecodedPicture& decoded);

// The status line: the file, its own size and the scale shown, the last effect.
void set_last_effect(const std::string& caption);
std::string status_text();

}  // namespace viewer
