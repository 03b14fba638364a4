#include "diridodur/objects/window_frame.h"

#include <algorithm>

#include "diridodur/graphics/drawable_area_internal.h"  // loops narrowed to the pixels the surface has
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them
#include "diridodur/objects/window_frame_layout_internal.h"  // where the frame's skin pieces go
#include "diridodur/pictures/picture_store.h"

namespace diridodur {
namespace {

using palette::PANEL;

// The pieces of one look, in the roles of FramePieces.
struct LookNames {
    const char *upper_left, *title_tile, *title_end, *left_edge, *lower_left;
};
constexpr LookNames ACTIVE_LOOK{"upleft", "upmiddle", "uptransection", "middleleft", "downleft"};
constexpr LookNames OTHER_LOOK{"up2left", "up2middle", "up2transection", "middle2left", "down2left"};
constexpr const char* BUTTON_AREA = "upmiddle2";
constexpr const char* UPPER_RIGHT = "upright";
constexpr const char* RIGHT_EDGE = "middleright";
constexpr const char* BOTTOM_EDGE = "downmiddle";
constexpr const char* LOWER_RIGHT = "downright";
constexpr const char* MINIMIZE = "btnminimize";
constexpr const char* MAXIMIZE = "btnmaximize";
constexpr const char* EXIT = "btnexit";

PieceSize measure(const char* piece) { return {picture_info(piece, "SIZEX"), picture_info(piece, "SIZEY")}; }

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}
std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) == (b < 0))) ++q;
    return q;
}

// Narrows [first, last] (0-based tile steps) to the steps j whose coordinate
// start + j * step lies within [lo, hi].
void keep_steps_within(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                       std::int64_t& last) {
    if (step == 0) {
        if (start < lo || start > hi) last = first - 1;
        return;
    }
    const std::int64_t a = step > 0 ? ceil_div(lo - start, step) : ceil_div(hi - start, step);
    const std::int64_t b = step > 0 ? floor_div(hi - start, step) : floor_div(lo - start, step);
    first = std::max(first, a);
    last = std::min(last, b);
}

// Draws `piece` at (x + j * dx, y + j * dy) for j = 0 .. count - 1. Tiles that cannot
// reach the surface's pixels are skipped (a picture is never wider or higher than the
// canvas; the surface rectangle may be far larger than the pixels, after a window move),
// so a huge count costs no more than the tiles on the surface; tiles of no step all land
// on one spot, and drawing one picture again on the same spot changes nothing, so they
// are drawn once.
void draw_tiles(const char* piece, std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, std::int64_t count) {
    std::int64_t first = 0, last = count - 1;
    keep_steps_within(x, dx, -2 - CANVAS_WIDTH, std::int64_t{drawable_width()} + CANVAS_WIDTH, first, last);
    keep_steps_within(y, dy, -2 - CANVAS_HEIGHT, std::int64_t{drawable_height()} + CANVAS_HEIGHT, first, last);
    if (dx == 0 && dy == 0) last = std::min(last, first);
    for (std::int64_t j = first; j <= last; ++j)
        draw_picture(piece, static_cast<std::int32_t>(x + j * dx), static_cast<std::int32_t>(y + j * dy));
    // Drawing looks the piece up, which makes it the current picture; skipped tiles
    // must leave the store as drawn ones would.
    if (count >= 1 && first > last) find_picture(piece);
}

void draw_piece(const char* piece, std::int64_t x, std::int64_t y) { draw_tiles(piece, x, y, 0, 0, 1); }

}  // namespace

void paint_window(const std::string& title, std::int32_t active, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height) {
    const LookNames& look = active == 1 ? ACTIVE_LOOK : OTHER_LOOK;
    FramePieces p;
    p.upper_left = measure(look.upper_left);
    p.title_tile = measure(look.title_tile);
    p.title_end = measure(look.title_end);
    p.left_edge = measure(look.left_edge);
    p.lower_left = measure(look.lower_left);
    p.button_area = measure(BUTTON_AREA);
    p.upper_right = measure(UPPER_RIGHT);
    p.right_edge = measure(RIGHT_EDGE);
    p.bottom_edge = measure(BOTTOM_EDGE);
    p.lower_right = measure(LOWER_RIGHT);
    p.minimize = measure(MINIMIZE);
    p.maximize = measure(MAXIMIZE);
    p.exit = measure(EXIT);
    const FrameLayout f = window_frame_layout(p, width, height);
    const std::string shown = shown_title(title, text_width(title), f.room, text_width("A"));
    const std::int64_t X = x, Y = y;
    const std::int64_t right = X + f.frame_width, bottom = Y + f.frame_height;

    fill_rectangle(add32(add32(x, p.left_edge.sx), 2), add32(add32(y, p.upper_left.sy), 1),
                   sub32(add32(x, f.frame_width), p.right_edge.sx), sub32(add32(y, f.frame_height), p.bottom_edge.sy),
                   PANEL, PANEL);
    draw_piece(look.upper_left, X, Y);
    draw_tiles(look.title_tile, X + p.upper_left.sx, Y, p.title_tile.sx, 0, f.title_tiles);
    draw_text(add32(add32(x, p.upper_left.sx), 1), add32(y, div32(sub32(p.title_tile.sy, text_height("A")), 2)), shown);
    const std::int32_t c = add32(p.upper_left.sx, mul32(f.title_tiles, p.title_tile.sx));
    draw_piece(look.title_end, X + c, Y);
    draw_tiles(BUTTON_AREA, X + c + p.title_end.sx, Y, p.button_area.sx, 0, f.button_tiles);
    draw_piece(UPPER_RIGHT, right - p.upper_right.sx, Y);
    draw_tiles(RIGHT_EDGE, right - p.right_edge.sx, Y + p.upper_right.sy, 0, p.right_edge.sy, f.right_tiles);
    draw_tiles(look.left_edge, X, Y + p.upper_left.sy, 0, p.left_edge.sy, f.left_tiles);
    draw_piece(look.lower_left, X, bottom - p.lower_left.sy);
    draw_tiles(BOTTOM_EDGE, X + p.lower_left.sx, bottom - p.bottom_edge.sy, p.bottom_edge.sx, 0, f.bottom_tiles);
    draw_piece(LOWER_RIGHT, right - p.lower_right.sx, bottom - p.lower_right.sy);

    std::int64_t bx = std::int64_t{c} + p.title_end.sx + 2;
    draw_piece(MINIMIZE, X + bx, Y + div32(sub32(p.button_area.sy, p.minimize.sy), 2));
    bx += 2 + std::int64_t{p.minimize.sx};
    draw_piece(MAXIMIZE, X + bx, Y + div32(sub32(p.button_area.sy, p.maximize.sy), 2));
    bx += 2 + std::int64_t{p.maximize.sx};
    draw_piece(EXIT, X + bx, Y + div32(sub32(p.button_area.sy, p.exit.sy), 2));
}

}  // namespace diridodur
