#pragma once
// Device contexts: where drawing goes (a window's client framebuffer or a bitmap
// selected into a memory context) with the pen, font and text settings to use.

#include <cstdint>
#include <string_view>

#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/raster/changed_rows.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/handles.h"

namespace diridodur::platform {

inline constexpr int MAX_DCS = 64;
inline constexpr int MAX_BITMAPS = 256;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int R2_COPYPEN = 13;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020u;

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;

struct Pen {
    std::int32_t style = 0;  // only solid pens are drawn
    std::int32_t width = 1;
    Color color = 0;
};

// The window's own context (one per window: asking again gives the same one).
Hdc get_dc(Hwnd hwnd);
bool release_dc(Hwnd hwnd, Hdc dc);

// A memory context; it starts with a 1 x 1 black stock bitmap selected.
Hdc create_compatible_dc(Hdc dc);
bool delete_dc(Hdc dc);

// A black bitmap; 0 when a side is not positive, too large or the table is full.
HBitmap create_compatible_bitmap(Hdc dc, std::int32_t w, std::int32_t h);
bool delete_bitmap(HBitmap bitmap);
// Selects a bitmap into a memory context; returns the one it replaces (0 on failure).
HBitmap select_bitmap(Hdc dc, HBitmap bitmap);
Bitmap* bitmap_pixels(HBitmap bitmap);

Pen select_pen(Hdc dc, Pen pen);
FontHandle select_font(Hdc dc, FontHandle font);
FontHandle current_font(Hdc dc);

// The pixels a context draws into; nullptr for an unknown context.
Bitmap* dc_target(Hdc dc);
// Width and height of the pixels a context draws into (0 x 0 for an unknown context),
// without marking anything as drawn: loops that draw pixel by pixel narrow themselves to
// this first.
Rect dc_extent(Hdc dc);
// How many set_pixel calls all contexts have served, drawn or not: a work measure.
std::uint64_t set_pixel_calls();
// How many calls drew through a context (pixels, lines, columns, arcs, fills, copies,
// texts) or took its pixels to draw on, drawn or not: the work measure of loops that
// draw piece by piece.
std::uint64_t drawing_calls();
// The rows of the window's framebuffer drawn since the last call (none for an unknown
// window); the display core presents those.
ChangedRows take_window_changed_rows(Hwnd hwnd);
// Frees the window's own context (when the window is destroyed).
void release_window_dc(Hwnd hwnd);

bool set_pixel(Hdc dc, std::int32_t x, std::int32_t y, Color c);
Color get_pixel(Hdc dc, std::int32_t x, std::int32_t y);
void move_to(Hdc dc, std::int32_t x, std::int32_t y);
// A pen stroke from the current position; the end becomes the current position.
void line_to(Hdc dc, std::int32_t x, std::int32_t y);
// One vertical pen stroke from (x, y1) to (x, y2) for every column x1 .. x2.
void stroke_columns(Hdc dc, std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2);
// Only the complete ellipse (start point = end point) is drawn; the library asks for
// no partial arcs.
void arc(Hdc dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
         std::int32_t xs, std::int32_t ys, std::int32_t xe, std::int32_t ye);
void fill_solid(Hdc dc, Rect r, Color c);
bool bit_blt(Hdc dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Hdc src,
             std::int32_t sx, std::int32_t sy, std::uint32_t rop);

Color set_text_color(Hdc dc, Color c);
Color get_text_color(Hdc dc);
Color set_bk_color(Hdc dc, Color c);
Color get_bk_color(Hdc dc);
// Unknown modes leave the mode unchanged and answer 0.
int set_bk_mode(Hdc dc, int mode);
int get_bk_mode(Hdc dc);
int set_rop2(Hdc dc, int rop);
bool text_out(Hdc dc, std::int32_t x, std::int32_t y, std::string_view text);
TextExtent get_text_extent(Hdc dc, std::string_view text);

// The size of the display (HORZRES, VERTRES); 0 for other indexes.
std::int32_t get_device_caps(Hdc dc, int index);

// Forgets every context and bitmap.
void reset_device_contexts();

}  // namespace diridodur::platform
