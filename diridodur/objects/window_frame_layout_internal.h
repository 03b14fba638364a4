#pragma once
// How a window frame is laid out from the sizes of its skin pieces: how many tiles of
// each kind fit, how big the frame actually drawn is, and how the title is shortened.
// Pure arithmetic, so the rules can be checked without pictures or fonts.

#include <cstdint>
#include <string>

namespace diridodur {

// The "SIZEX" and "SIZEY" answers of one piece.
struct PieceSize {
    std::int32_t sx = 0, sy = 0;
};

struct FramePieces {
    PieceSize upper_left, title_tile, title_end, left_edge, lower_left;  // differ between the two looks
    PieceSize button_area, upper_right, right_edge, bottom_edge, lower_right;
    PieceSize minimize, maximize, exit;
};

struct FrameLayout {
    std::int32_t button_tiles = 0;  // tiles under the title-bar buttons
    std::int32_t room = 0;          // width left for the title tiles
    std::int32_t inner_height = 0;  // between the top-right and bottom-right corners
    std::int32_t title_tiles = 0;
    std::int32_t right_tiles = 0;
    std::int32_t frame_width = 0;   // the frame actually drawn, whole tiles only
    std::int32_t frame_height = 0;
    std::int32_t left_tiles = 0;    // three more than fit: the left edge reaches below the corner
    std::int32_t bottom_tiles = 0;
};

// A tile count whose tile has no size would divide by zero; such a quotient counts as
// 0, so no tiles of that kind are added by it.
FrameLayout window_frame_layout(const FramePieces& pieces, std::int32_t width, std::int32_t height);

// The title as shown in `room` pixels: unchanged when title_width fits; otherwise its
// first k characters and "..", k = length - (title_width - room) div a_width - 2, or
// ".." alone when k <= 1. With a_width 0 the quotient counts as 0.
std::string shown_title(const std::string& title, std::int32_t title_width, std::int32_t room, std::int32_t a_width);

}  // namespace diridodur
