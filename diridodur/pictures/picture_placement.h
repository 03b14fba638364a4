#pragma once
// Putting a stored picture on the surface in the other ways besides draw_picture: at
// its own canvas place, centred, tiled, moved with its old trail blackened, and
// buffered so that the whole picture appears in one step.

#include <cstdint>
#include <string>

namespace diridodur {

// The same picture and place as draw_picture, appearing in one step.
void draw_picture_buffered(const std::string& name, std::int32_t x, std::int32_t y);
// Canvas columns x1 .. x2 and rows y1 .. y2 of the picture at the same surface points.
void draw_picture_in_place(const std::string& name);
void draw_picture_centered(const std::string& name);
void draw_picture_centered_buffered(const std::string& name);
// Copies side by side from (1, 1) until the surface is covered; neighbours share their
// last column and row. A name that matches no picture draws nothing. A picture less
// than two columns or rows wide cannot advance: its first tile is drawn alone.
void tile_picture(const std::string& name);
// The same in one step, drawing the transparent colour too.
void tile_picture_buffered(const std::string& name);
// Blackens the strips a picture at (x, y) leaves uncovered when it moves by (dx, dy).
void erase_picture_trail(const std::string& name, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy);
void move_picture(const std::string& name, std::int32_t old_x, std::int32_t old_y, std::int32_t new_x,
                  std::int32_t new_y);

}  // namespace diridodur
