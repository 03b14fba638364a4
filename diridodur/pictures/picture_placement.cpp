#include "diridodur/pictures/picture_placement.h"

#include <algorithm>
#include <limits>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"  // a drawn picture appears in one step
#include "diridodur/pictures/picture_rows_internal.h"  // a picture's drawn area in canvas rows
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/raster/device_context.h"

namespace diridodur {
namespace {

constexpr std::int64_t NO_LIMIT = std::numeric_limits<std::int32_t>::max();

// The area on the surface with offset (ox, oy), as put_picture_pixel would draw it.
void put_on_surface(const CanvasArea& area, std::int64_t ox, std::int64_t oy) {
    platform::Bitmap* pixels = platform::dc_target(surface_dc());
    if (pixels) put_canvas_area(*pixels, NO_LIMIT, NO_LIMIT, area, ox, oy, transparency_enabled(), transparent_color());
}

// The drawn area with offset (ox, oy) through a buffer: every pixel appears at once.
void put_buffered(const PictureRect& r, std::int64_t ox, std::int64_t oy) {
    const Composition c = begin_composition(false);
    if (c.pixels)
        put_canvas_area(*c.pixels, c.width, c.height, drawn_area(r), ox, oy, transparency_enabled(), transparent_color());
    finish_composition(c);
}

// The offset that centres the picture: the "CENTERX" and "CENTERY" answers.
void centre_offset(const PictureRect& r, std::int64_t& ox, std::int64_t& oy) {
    ox = std::int64_t{screen_width() / 2} - (std::int64_t{r.x2} - r.x1) / 2 - r.x1;
    oy = std::int64_t{screen_height() / 2} - (std::int64_t{r.y2} - r.y1) / 2 - r.y1;
}

// Calls tile(ox, oy) for every tile position from (1, 1), rows of tiles advancing by
// the picture's steps until a row would start at or below the bottom edge. A step
// below 1 would never end the loop; the first tile is then the only one.
// A tile at (tx, ty) draws from (tx + 1, ty + 1) on, so tiles from pixels_w - 1 or
// pixels_h - 1 on (the target's size) draw nothing and are not walked: a surface
// rectangle far larger than the pixels costs no more than the pixels.
template <class Tile>
void for_each_tile(const PictureRect& r, std::int64_t pixels_w, std::int64_t pixels_h, Tile tile) {
    const std::int64_t sx = std::int64_t{r.x2} - r.x1, sy = std::int64_t{r.y2} - r.y1;
    const std::int64_t w = std::min<std::int64_t>(screen_width(), pixels_w - 1);
    const std::int64_t h = std::min<std::int64_t>(screen_height(), pixels_h - 1);
    std::int64_t tx = 1, ty = 1;
    do {
        tile(tx - r.x1, ty - r.y1);
        if (sx < 1 || sy < 1) return;
        tx += sx;
        if (tx >= w) {
            tx = 1;
            ty += sy;
        }
    } while (ty < h);
}

std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Columns c0 .. c1 of rows r0 .. r1 (all included) black, one-pixel strokes whatever the
// line width: a wider pen would reach past the strip, onto the picture's new place or
// the background around the old one.
void black_block(std::int64_t c0, std::int64_t c1, std::int64_t r0, std::int64_t r1) {
    if (c0 > c1 || r0 > r1) return;
    const platform::Hdc dc = surface_dc();
    const platform::Pen previous = platform::select_pen(dc, platform::Pen{0, 1, 0});
    // A stroke leaves out its end point: it ends one row below the block.
    platform::stroke_columns(dc, clamp32(c0), clamp32(c1), clamp32(r0), clamp32(r1 + 1));
    platform::select_pen(dc, previous);
}

}  // namespace

void draw_picture_buffered(const std::string& name, std::int32_t x, std::int32_t y) {
    find_picture(name);
    const PictureRect r = current_picture_rect();
    put_buffered(r, std::int64_t{x} - r.x1, std::int64_t{y} - r.y1);
}

void draw_picture_in_place(const std::string& name) {
    find_picture(name);
    const PictureRect r = current_picture_rect();
    // Columns x1 .. x2 and rows y1 .. y2: one column and row before the drawn area.
    put_on_surface(CanvasArea{r.x1, r.y1, r.x2, r.y2}, 0, 0);
}

void draw_picture_centered(const std::string& name) {
    find_picture(name);
    const PictureRect r = current_picture_rect();
    std::int64_t ox = 0, oy = 0;
    centre_offset(r, ox, oy);
    put_on_surface(drawn_area(r), ox, oy);
}

void draw_picture_centered_buffered(const std::string& name) {
    find_picture(name);
    const PictureRect r = current_picture_rect();
    std::int64_t ox = 0, oy = 0;
    centre_offset(r, ox, oy);
    put_buffered(r, ox, oy);
}

void tile_picture(const std::string& name) {
    if (find_picture(name) == 0) return;
    const PictureRect r = current_picture_rect();
    const CanvasArea area = drawn_area(r);
    const platform::Bitmap* pixels = platform::dc_target(surface_dc());
    if (!pixels) return;
    for_each_tile(r, pixels->width, pixels->height, [&](std::int64_t ox, std::int64_t oy) { put_on_surface(area, ox, oy); });
}

void tile_picture_buffered(const std::string& name) {
    if (find_picture(name) == 0) return;
    const PictureRect r = current_picture_rect();
    const CanvasArea area = drawn_area(r);
    const Composition c = begin_composition(true);
    if (c.pixels)
        for_each_tile(r, c.width, c.height, [&](std::int64_t ox, std::int64_t oy) {
            put_canvas_area(*c.pixels, c.width, c.height, area, ox, oy, false, 0);
        });
    finish_composition(c);
}

void erase_picture_trail(const std::string& name, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
    find_picture(name);
    const PictureRect r = current_picture_rect();
    const std::int64_t w = std::int64_t{r.x2} - r.x1, h = std::int64_t{r.y2} - r.y1;
    if (w < 0 || h < 0) return;  // no drawn area, no trail
    // The drawn area at (x, y) is columns x + 1 .. x + w + 1 and rows y + 1 .. y + h + 1;
    // what the area moved by (dx, dy) leaves uncovered is blackened: first the columns
    // it leaves, then, within the columns both share, the rows it leaves.
    const std::int64_t left = std::int64_t{x} + 1, right = left + w, top = std::int64_t{y} + 1, bottom = top + h;
    const std::int64_t new_left = left + dx, new_right = right + dx, new_top = top + dy, new_bottom = bottom + dy;
    if (new_left > right || new_right < left || new_top > bottom || new_bottom < top) {
        black_block(left, right, top, bottom);  // no overlap: all of it
        return;
    }
    if (dx > 0) black_block(left, new_left - 1, top, bottom);
    else if (dx < 0) black_block(new_right + 1, right, top, bottom);
    const std::int64_t shared_left = std::max(left, new_left), shared_right = std::min(right, new_right);
    if (dy > 0) black_block(shared_left, shared_right, top, new_top - 1);
    else if (dy < 0) black_block(shared_left, shared_right, new_bottom + 1, bottom);
}

void move_picture(const std::string& name, std::int32_t old_x, std::int32_t old_y, std::int32_t new_x,
                  std::int32_t new_y) {
    find_picture(name);
    erase_picture_trail(name, old_x, old_y, static_cast<std::int32_t>(std::int64_t{new_x} - old_x),
                        static_cast<std::int32_t>(std::int64_t{new_y} - old_y));
    const PictureRect r = current_picture_rect();
    put_on_surface(drawn_area(r), std::int64_t{new_x} - r.x1, std::int64_t{new_y} - r.y1);
}

}  // namespace diridodur
