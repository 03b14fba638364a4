/*
 * Draws pixels, lines, rectangles and circles into the surface's device context. Strokes and
 * column fills select a pen for one operation, and its width comes from the shared line style, so
 * a style set earlier affects them. The draw colour and the recorded background are shared state
 * too, which clear_to_color overwrites.
 */
#include "diridodur/graphics/drawing.h"

#include <algorithm>

#include "diridodur/graphics/drawing_internal.h"
#include "diridodur/graphics/line_style_internal.h"  // the pen width every drawing operation reads
#include "diridodur/graphics/main_window_internal.h"  // read_window_rect sets the surface to the window rectangle
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/window.h"

namespace diridodur {
namespace {

struct DrawingState {
    Color draw_color = 0;
    Color background = 0;
};
DrawingState ds;

// A pen of the current line width in colour c, selected for one stroke.
struct PenScope {
    // Members are initialised in declaration order, so dc must stay ahead of previous, whose
    // initialiser uses it.
    platform::Hdc dc;
    platform::Pen previous;
    PenScope(Color c) : dc(surface_dc()), previous(platform::select_pen(dc, platform::Pen{0, line_width(), c})) {}
    ~PenScope() { platform::select_pen(dc, previous); }
};

// Saturates instead of wrapping: 2147483000 + 1000 is 2147484000, which becomes 2147483647.
std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Red sits in the low byte: (255, 128, 0) gives 0x0080FF. The masks keep the low 8 bits, so 256
// becomes 0.
Color make_color(std::int32_t r, std::int32_t g, std::int32_t b) {
    return (static_cast<Color>(r) & 0xFF) | ((static_cast<Color>(g) & 0xFF) << 8) | ((static_cast<Color>(b) & 0xFF) << 16);
}
std::int32_t red_of(Color c) { return static_cast<std::int32_t>(c & 0xFF); }
std::int32_t green_of(Color c) { return static_cast<std::int32_t>((c >> 8) & 0xFF); }
std::int32_t blue_of(Color c) { return static_cast<std::int32_t>((c >> 16) & 0xFF); }
void set_draw_color(Color c) { ds.draw_color = c; }
Color get_draw_color() { return ds.draw_color; }
Color background_color_record() { return ds.background; }
void set_background_color_record(Color c) { ds.background = c; }

bool beyond_all_edges(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // All four tests must hold: (-1, -1) to (width + 1, height + 1) qualifies, (0, -1) to the same
    // corner does not.
    return x1 < 0 && y1 < 0 && x2 > screen_width() && y2 > screen_height();
}

void set_pixel(std::int32_t x, std::int32_t y, Color c) {
    if (beyond_all_edges(x, y, x, y)) return;
    platform::set_pixel(surface_dc(), x, y, c);
}

void set_pixel_v(std::int32_t x, std::int32_t y, Color c) { set_pixel(x, y, c); }

Color get_pixel(std::int32_t x, std::int32_t y) { return platform::get_pixel(surface_dc(), x, y); }

void draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color c) {
    if (beyond_all_edges(x1, y1, x2, y2)) return;
    PenScope pen(c);
    platform::move_to(pen.dc, x1, y1);
    platform::line_to(pen.dc, x2, y2);
}

void draw_line_current(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    draw_line(x1, y1, x2, y2, ds.draw_color);
}

void draw_rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color c) {
    if (beyond_all_edges(x1, y1, x2, y2)) return;
    // Each side starts at the corner where the one before ended, and the last returns to the first
    // corner.
    draw_line(x1, y1, x2, y1, c);
    draw_line(x2, y1, x2, y2, c);
    draw_line(x2, y2, x1, y2, c);
    draw_line(x1, y2, x1, y1, c);
}

void fill_rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color border, Color fill) {
    if (beyond_all_edges(x1, y1, x2, y2)) return;
    // The fill comes first, so that the border lies on top where the two overlap.
    draw_columns(x1, x2, y1, y2, fill);
    draw_rectangle(x1, y1, x2, y2, border);
}

void draw_columns(std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2, Color c) {
    PenScope pen(c);
    platform::stroke_columns(pen.dc, x1, x2, y1, y2);
}

void draw_circle(std::int32_t x, std::int32_t y, std::int32_t r, Color c) {
    if (beyond_all_edges(x, y, x, y)) return;
    PenScope pen(c);
    // The sums are made in 64 bits, because x - r or x + r can leave the 32-bit range.
    const std::int32_t l = clamp32(std::int64_t{x} - r), t = clamp32(std::int64_t{y} - r);
    const std::int32_t rr = clamp32(std::int64_t{x} + r), b = clamp32(std::int64_t{y} + r);
    // Start and end points coincide, which in GDI's Arc convention means the whole ellipse within
    // the box.
    platform::arc(pen.dc, l, t, rr, b, rr, b, rr, b);
}

void draw_circle_current(std::int32_t x, std::int32_t y, std::int32_t r) { draw_circle(x, y, r, ds.draw_color); }

// Paints with one horizontal line as thick as the screen is high: for a height of 768 the pen is
// 768 wide and the line runs at y 384. The width must be set before draw_line, whose pen reads it,
// and the remembered one is put back afterwards.
void clear_to_color(Color c) {
    const std::int32_t remembered = line_width();
    const std::int32_t h = screen_height();
    set_line_style(1, 1, h);
    ds.background = c;
    ds.draw_color = c;
    draw_line(0, h / 2, screen_width(), h / 2, c);
    set_line_style(1, 1, remembered);
}

void paint_desktop() {
    // There is no wallpaper to read back from the desktop: it shows black.
    const platform::Bitmap* target = platform::dc_target(surface_dc());
    // The size is the target bitmap's own rather than screen_width() and screen_height(); without
    // a target nothing is painted.
    if (target) platform::fill_solid(surface_dc(), platform::Rect{0, 0, target->width, target->height}, 0);
}

void reset_drawing_state() { ds = DrawingState{}; }

void read_window_rect() {
    const platform::Rect r = platform::get_window_rect(main_window_handle());
    set_surface_rect(r.left, r.top, r.right, r.bottom);
}

}  // namespace diridodur
