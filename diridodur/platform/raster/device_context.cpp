/*
 * Keeps device contexts and bitmaps in fixed tables and hands out table indexes as handles, with 0
 * for none. A drawing call looks up its context and passes through draw_target, which counts the
 * call and, for a window, notes the rows it may touch; a raster or text function then draws on the
 * target with the context's pen, font and colours. Presenting a window takes the noted rows and
 * clears them. Rows must therefore be noted generously and before drawing, or a change would not
 * reach the screen.
 */
#include "diridodur/platform/raster/device_context.h"

#include <array>
#include <climits>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/raster/changed_rows.h"
#include "diridodur/platform/raster/bitmap_internal.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform {
namespace {

struct DeviceContext {
    bool used = false;
    Hwnd window = 0;     // the window whose client area this draws on, or 0
    HBitmap bitmap = 0;  // selected bitmap of a memory context (0: the stock bitmap)
    // Not owned: it points at a window's framebuffer, at the pixels of a bitmap slot or at the
    // stock bitmap.
    Bitmap* target = nullptr;
    Pen pen;
    FontHandle font = 0;
    Color text_color = 0;
    Color back_color = 0xFFFFFF;
    int back_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    std::int32_t cur_x = 0, cur_y = 0;
};

struct BitmapSlot {
    bool used = false;
    Bitmap pixels;
};

struct DcState {
    std::array<DeviceContext, MAX_DCS + 1> dcs{};           // slot 0 unused
    std::array<BitmapSlot, MAX_BITMAPS + 1> bitmaps{};      // slot 0 unused
    // Shared by all memory contexts without a selected bitmap, so what one draws here another can
    // read.
    Bitmap stock_bitmap = make_bitmap(1, 1);
    // By window: the rows drawn since the window was last presented.
    std::array<ChangedRows, MAX_WINDOWS + 1> window_rows{};
    std::uint64_t set_pixel_calls = 0;
    std::uint64_t drawing_calls = 0;
};
DcState st;

DeviceContext* find(Hdc dc) {
    // The range is tested before the table is indexed, so a zero, negative, too large or freed
    // handle gives null.
    if (dc <= 0 || dc > MAX_DCS || !st.dcs[dc].used) return nullptr;
    return &st.dcs[dc];
}

Hdc new_dc() {
    for (Hdc i = 1; i <= MAX_DCS; ++i)
        if (!st.dcs[i].used) {
            // Clearing the whole slot keeps a reused handle from inheriting the pen, colours or
            // bitmap of its last owner.
            st.dcs[i] = DeviceContext{};
            st.dcs[i].used = true;
            return i;
        }
    return 0;
}

// The drawing target of a context, for a drawing that reaches rows first .. end - 1 of
// it at most (a window's are so marked as changed).
inline Bitmap* draw_target(DeviceContext* d, std::int64_t first, std::int64_t end) {
    // Counted before the null test, so a call with a bad handle counts as well.
    ++st.drawing_calls;
    if (!d) return nullptr;
    // Memory contexts have window 0 and note no rows; their pixels reach a window only through a
    // later copy, which notes its own.
    if (d->window > 0 && d->window <= MAX_WINDOWS && d->target)
        add_rows(st.window_rows[d->window], first, end, d->target->height);
    return d->target;
}

// The rows a pen stroke between rows y1 and y2 can reach: its round caps and its width
// reach w / 2 beyond either end; a whole width on each side is ample.
inline std::int64_t stroke_top(std::int32_t y1, std::int32_t y2, std::int32_t width) {
    // Computed in 64 bits, so a row near the 32-bit limits cannot wrap. Rows 10 and 20 with width
    // 3 give 7 here and 24 from stroke_end, that is rows 7 to 23. Widths below 1 count as 1.
    return std::int64_t{y1 < y2 ? y1 : y2} - (width < 1 ? 1 : width);
}
inline std::int64_t stroke_end(std::int32_t y1, std::int32_t y2, std::int32_t width) {
    return std::int64_t{y1 < y2 ? y2 : y1} + (width < 1 ? 1 : width) + 1;
}

// Stands for the full height of whatever target is drawn on, since add_rows cuts the range to it.
constexpr std::int64_t ALL_ROWS_FIRST = INT32_MIN, ALL_ROWS_END = INT32_MAX;

// The rows a line of text can reach: first .. end - 1. Straight text keeps to its cell
// but for glyphs that stand out of it (accents over capitals, deep descenders), never by
// a whole cell; a turned line may reach any row.
void text_rows(FontHandle font, std::int32_t y, std::string_view text, std::int64_t& first, std::int64_t& end) {
    // Empty text leaves this empty range, which adds no rows.
    first = end = 0;
    if (text.empty()) return;
    if (font_description(font).escapement % 3600 != 0) {
        first = ALL_ROWS_FIRST;
        end = ALL_ROWS_END;
        return;
    }
    // The first character is enough, as only the cell height is needed. With y = 100 and a cell of
    // 16 the range is 84 to 131: one cell above the text and one below it.
    const std::int64_t cell = text_extent(font, text.substr(0, 1)).cy;
    first = y - cell;
    end = y + 2 * cell;
}

}  // namespace

Hdc get_dc(Hwnd hwnd) {
    Bitmap* fb = window_framebuffer(hwnd);
    if (!fb) return 0;
    // A window has at most one context. Asking again returns the same handle with its pen, font,
    // colours and position as they were left.
    for (Hdc i = 1; i <= MAX_DCS; ++i)
        if (st.dcs[i].used && st.dcs[i].window == hwnd) return i;
    Hdc dc = new_dc();
    if (!dc) return 0;
    st.dcs[dc].window = hwnd;
    st.dcs[dc].target = fb;
    st.dcs[dc].font = system_font();
    return dc;
}

bool release_dc(Hwnd hwnd, Hdc dc) {
    DeviceContext* d = find(dc);
    // Only checks that the context belongs to the window; nothing is freed or reset.
    return d && d->window == hwnd;  // a window keeps its own context until it is destroyed
}

void release_window_dc(Hwnd hwnd) {
    // Clearing the slot makes the handle invalid for find and frees it for new_dc.
    for (Hdc i = 1; i <= MAX_DCS; ++i)
        if (st.dcs[i].used && st.dcs[i].window == hwnd) st.dcs[i] = DeviceContext{};
}

Hdc create_compatible_dc(Hdc) {
    Hdc dc = new_dc();
    if (!dc) return 0;
    // A new memory context can be drawn on at once, but its target is a single pixel until a
    // bitmap is selected.
    st.dcs[dc].target = &st.stock_bitmap;
    st.dcs[dc].font = system_font();
    return dc;
}

bool delete_dc(Hdc dc) {
    DeviceContext* d = find(dc);
    // A window's context is refused here and goes only with its window. Clearing a memory context
    // also drops its bitmap selection, which lets delete_bitmap succeed afterwards.
    if (!d || d->window) return false;
    *d = DeviceContext{};
    return true;
}

HBitmap create_compatible_bitmap(Hdc, std::int32_t w, std::int32_t h) {
    // Tested before a slot is taken, so a bad size never uses one up for an empty bitmap.
    if (w <= 0 || h <= 0 || w > MAX_BITMAP_SIDE || h > MAX_BITMAP_SIDE) return 0;
    for (HBitmap i = 1; i <= MAX_BITMAPS; ++i)
        if (!st.bitmaps[i].used) {
            st.bitmaps[i].used = true;
            st.bitmaps[i].pixels = make_bitmap(w, h);
            return i;
        }
    return 0;
}

bool delete_bitmap(HBitmap bitmap) {
    if (bitmap <= 0 || bitmap > MAX_BITMAPS || !st.bitmaps[bitmap].used) return false;
    // A context that has the bitmap selected points straight at this slot's pixels, so the bitmap
    // must be deselected before it can go.
    for (auto& d : st.dcs)
        if (d.used && d.bitmap == bitmap) return false;  // still selected somewhere
    st.bitmaps[bitmap] = BitmapSlot{};
    return true;
}

HBitmap select_bitmap(Hdc dc, HBitmap bitmap) {
    DeviceContext* d = find(dc);
    if (!d || d->window) return 0;
    // Both -1 and 0 select the stock bitmap. Selecting bitmap 3 into a new context returns -1;
    // passing that -1 back returns 3 and restores the stock bitmap. A result of 0 therefore always
    // means failure.
    if (bitmap == -1) bitmap = 0;
    if (bitmap != 0 && !bitmap_pixels(bitmap)) return 0;
    HBitmap previous = d->bitmap;
    d->bitmap = bitmap;
    d->target = bitmap ? &st.bitmaps[bitmap].pixels : &st.stock_bitmap;
    // The stock bitmap has no handle of its own; -1 stands for it when given back.
    return previous ? previous : -1;
}

Bitmap* bitmap_pixels(HBitmap bitmap) {
    if (bitmap <= 0 || bitmap > MAX_BITMAPS || !st.bitmaps[bitmap].used) return nullptr;
    return &st.bitmaps[bitmap].pixels;
}

Pen select_pen(Hdc dc, Pen pen) {
    DeviceContext* d = find(dc);
    if (!d) return Pen{};
    // The old pen is returned so that a caller can put it back after drawing.
    Pen previous = d->pen;
    d->pen = pen;
    return previous;
}

FontHandle select_font(Hdc dc, FontHandle font) {
    DeviceContext* d = find(dc);
    if (!d) return 0;
    FontHandle previous = d->font;
    d->font = font;
    return previous;
}

FontHandle current_font(Hdc dc) {
    DeviceContext* d = find(dc);
    return d ? d->font : 0;
}

// Whoever takes the pixels may draw on any of them.
Bitmap* dc_target(Hdc dc) { return draw_target(find(dc), ALL_ROWS_FIRST, ALL_ROWS_END); }

ChangedRows take_window_changed_rows(Hwnd hwnd) {
    if (hwnd <= 0 || hwnd > MAX_WINDOWS) return ChangedRows{};
    const ChangedRows rows = st.window_rows[hwnd];
    // Reading also clears, so a second call gives no bands until something is drawn again. The
    // caller has to present the rows it received, since they are not kept here.
    st.window_rows[hwnd] = ChangedRows{};
    return rows;
}

Rect dc_extent(Hdc dc) {
    const DeviceContext* d = find(dc);
    if (!d || !d->target) return Rect{};
    return Rect{0, 0, d->target->width, d->target->height};
}

std::uint64_t set_pixel_calls() { return st.set_pixel_calls; }
std::uint64_t drawing_calls() { return st.drawing_calls; }

bool set_pixel(Hdc dc, std::int32_t x, std::int32_t y, Color c) {
    ++st.set_pixel_calls;
    // The end row is computed in 64 bits because y may be the largest 32-bit value. The row is
    // noted even if x turns out to lie outside.
    Bitmap* b = draw_target(find(dc), y, std::int64_t{y} + 1);
    if (!b || !contains(*b, x, y)) return false;
    // The top byte is dropped, so a pixel stored here can never read back as INVALID_COLOR.
    b->pixels[static_cast<std::size_t>(y) * b->width + x] = c & 0xFFFFFF;
    return true;
}

Color get_pixel(Hdc dc, std::int32_t x, std::int32_t y) {
    DeviceContext* d = find(dc);
    // Reading bypasses draw_target, so it neither counts as a drawing call nor marks a row.
    if (!d || !contains(*d->target, x, y)) return INVALID_COLOR;
    return d->target->pixels[static_cast<std::size_t>(y) * d->target->width + x];
}

void move_to(Hdc dc, std::int32_t x, std::int32_t y) {
    DeviceContext* d = find(dc);
    if (!d) return;
    d->cur_x = x;
    d->cur_y = y;
}

void line_to(Hdc dc, std::int32_t x, std::int32_t y) {
    DeviceContext* d = find(dc);
    // Without a context there is no pen to measure, but the call still goes through draw_target to
    // be counted.
    Bitmap* b = d ? draw_target(d, stroke_top(d->cur_y, y, d->pen.width), stroke_end(d->cur_y, y, d->pen.width))
                  : draw_target(d, 0, 0);
    if (!b) return;
    stroke_line(*b, d->cur_x, d->cur_y, x, y, d->pen.width, d->pen.color & 0xFFFFFF);
    // The position moves even if the line was clipped away. With a thin pen the end pixel left out
    // here is the start pixel of the next line_to, so joined lines draw it once.
    d->cur_x = x;
    d->cur_y = y;
}

void stroke_columns(Hdc dc, std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2) {
    DeviceContext* d = find(dc);
    Bitmap* b = draw_target(d, stroke_top(y1, y2, d ? d->pen.width : 1), stroke_end(y1, y2, d ? d->pen.width : 1));
    if (!b) return;
    // The Bitmap argument selects the raster overload rather than this function.
    platform::stroke_columns(*b, x1, x2, y1, y2, d->pen.width, d->pen.color & 0xFFFFFF);
    // The position ends where the last of the separate column strokes would have left it.
    d->cur_x = x2;
    d->cur_y = y2;
}

void arc(Hdc dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
         std::int32_t xs, std::int32_t ys, std::int32_t xe, std::int32_t ye) {
    DeviceContext* d = find(dc);
    if (xs != xe || ys != ye) {
        draw_target(d, 0, 0);  // counted as a drawing call all the same
        return;
    }
    // The outline stays between the top and bottom edges, so the range of a stroke between those
    // rows covers it along with the pen's width.
    Bitmap* b = draw_target(d, stroke_top(top, bottom, d ? d->pen.width : 1), stroke_end(top, bottom, d ? d->pen.width : 1));
    if (!b) return;
    stroke_ellipse(*b, Rect{left, top, right, bottom}, d->pen.width, d->pen.color & 0xFFFFFF);
}

void fill_solid(Hdc dc, Rect r, Color c) {
    // The two rows are put in order first, so an upside-down rectangle still gives a proper range.
    Bitmap* b = draw_target(find(dc), r.top < r.bottom ? r.top : r.bottom, std::int64_t{r.top < r.bottom ? r.bottom : r.top});
    if (b) fill_rect(*b, r, c & 0xFFFFFF);
}

bool bit_blt(Hdc dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Hdc src,
             std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    DeviceContext* s = find(src);
    // Added in 64 bits, as y + h may pass the 32-bit limit. A negative height puts y2 above y,
    // which the next line sorts out.
    const std::int64_t y2 = std::int64_t{y} + h;
    // A copy that will be refused notes no rows but is still counted.
    Bitmap* d = s && rop == SRCCOPY ? draw_target(find(dst), y < y2 ? y : y2, y < y2 ? y2 : y) : draw_target(find(dst), 0, 0);
    if (!d || !s || rop != SRCCOPY) return false;
    copy_pixels(*d, x, y, w, h, *s->target, sx, sy);
    return true;
}

Color set_text_color(Hdc dc, Color c) {
    DeviceContext* d = find(dc);
    if (!d) return INVALID_COLOR;
    Color previous = d->text_color;
    // Masking on storage means a returned previous colour cannot be mistaken for INVALID_COLOR,
    // which marks a bad handle.
    d->text_color = c & 0xFFFFFF;
    return previous;
}

Color get_text_color(Hdc dc) {
    DeviceContext* d = find(dc);
    return d ? d->text_color : INVALID_COLOR;
}

Color set_bk_color(Hdc dc, Color c) {
    DeviceContext* d = find(dc);
    if (!d) return INVALID_COLOR;
    Color previous = d->back_color;
    d->back_color = c & 0xFFFFFF;
    return previous;
}

Color get_bk_color(Hdc dc) {
    DeviceContext* d = find(dc);
    return d ? d->back_color : INVALID_COLOR;
}

int set_bk_mode(Hdc dc, int mode) {
    DeviceContext* d = find(dc);
    // An unknown mode leaves the current one in place, and 0 reports the failure.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = d->back_mode;
    d->back_mode = mode;
    return previous;
}

int get_bk_mode(Hdc dc) {
    DeviceContext* d = find(dc);
    return d ? d->back_mode : 0;
}

int set_rop2(Hdc dc, int rop) {
    DeviceContext* d = find(dc);
    if (!d) return 0;
    int previous = d->rop2;
    d->rop2 = rop;
    return previous;
}

bool text_out(Hdc dc, std::int32_t x, std::int32_t y, std::string_view text) {
    DeviceContext* d = find(dc);
    std::int64_t first = 0, end = 0;
    // The rows depend on the context's font, so they are measured before draw_target. With a bad
    // handle the range stays empty and the call is only counted.
    if (d) text_rows(d->font, y, text, first, end);
    Bitmap* b = draw_target(d, first, end);
    if (!b) return false;
    render_text(*b, d->font, x, y, text, d->text_color, d->back_mode == OPAQUE, d->back_color);
    return true;
}

TextExtent get_text_extent(Hdc dc, std::string_view text) {
    DeviceContext* d = find(dc);
    return d ? text_extent(d->font, text) : TextExtent{};
}

std::int32_t get_device_caps(Hdc, int index) {
    std::int32_t w = 0, h = 0;
    // The answer describes the whole screen whichever context is given; any index other than the
    // two sizes gives 0.
    backend().screen_size(w, h);
    if (index == HORZRES) return w;
    if (index == VERTRES) return h;
    return 0;
}

void reset_device_contexts() {
    // Contexts go first, so that none still points at a bitmap when the slots are emptied. The
    // call counters and the stock bitmap's pixel are kept.
    st.dcs = {};
    for (auto& b : st.bitmaps) b = BitmapSlot{};
    st.window_rows = {};
}

}  // namespace diridodur::platform
