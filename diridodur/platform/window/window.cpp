/*
 * Keeps the table of window classes and windows, and turns each change to a window into a notice
 * for the backend and messages for the window's procedure. A handle is an index into the fixed
 * table, so a Window pointer never dangles, but its slot can be emptied by a procedure that
 * destroys the window. Code that needs the window after send_message therefore looks it up again.
 * Repainting runs on two flags, invalid and erase: invalidate sets them, the message queue or
 * update_window asks for the paint, and validate or the default procedure clears invalid.
 */
#include "diridodur/platform/window/window.h"

#include <array>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/raster/bitmap_internal.h"  // a resized window keeps its framebuffer's pixels
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/file_drops.h"
#include "diridodur/platform/window/messages.h"

namespace diridodur::platform {
namespace {

// One slot of the table. The client area has no rectangle of its own: its size is that of the
// framebuffer, and its origin is the outer corner plus the frame.
struct Window {
    bool used = false;
    int class_index = 0;
    std::string title;
    std::string desktop_title;  // the title as the desktop shows it (UTF-8)
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    Rect outer;  // screen coordinates
    Rect frame;  // frame thickness on each side (left, top, right, bottom)
    bool visible = false;
    bool full_screen = false;  // asked of the desktop, see set_window_full_screen
    bool resizable = false;    // by the desktop, see set_window_resizable
    // invalid asks for WM_PAINT; erase asks update_window to send WM_ERASEBKGND before it.
    bool invalid = false;
    bool erase = false;
    Bitmap framebuffer;
};

struct WindowState {
    std::array<WindowClass, MAX_WINDOW_CLASSES> classes{};
    int class_count = 0;
    std::array<Window, MAX_WINDOWS + 1> windows{};  // slot 0 unused
    Hwnd active = 0;
    Hwnd focus = 0;
};
WindowState ws;

// The one check of a handle's validity: 0, out-of-range handles and emptied slots give null.
// Handles are reused, so an old one may name a newer window.
Window* find_window(Hwnd hwnd) {
    if (hwnd <= 0 || hwnd > MAX_WINDOWS || !ws.windows[hwnd].used) return nullptr;
    return &ws.windows[hwnd];
}

// Top-level windows that are not pop-ups always get a caption.
Rect frame_for(std::uint32_t style, std::uint32_t ex_style) {
    std::int32_t side = 0, caption = 0;
    const bool popup = (style & WS_POPUP) != 0;
    // WS_CAPTION is compared as a whole mask, so a pop-up with only part of its bits gets no
    // caption.
    const bool has_caption = !popup || (style & WS_CAPTION) == WS_CAPTION;
    if (style & WS_THICKFRAME) side = SIZING_FRAME_SIZE;
    else if (has_caption || (style & WS_DLGFRAME)) side = DIALOG_FRAME_SIZE;
    else if (style & WS_BORDER) side = BORDER_SIZE;
    if (has_caption) caption = (ex_style & WS_EX_TOOLWINDOW) ? TOOL_CAPTION_HEIGHT : CAPTION_HEIGHT;
    // The caption adds to the top only: with a side of 3 and a caption of 19 the frame is 3, 22,
    // 3, 3.
    return Rect{side, side + caption, side, side};
}

// Fits the framebuffer to the outer size less the frame, carrying the old pixels over from the top
// left corner. An outer size smaller than the frame gives an empty client area, not a negative
// one. An unchanged size returns early and keeps the bitmap as it is.
void resize_framebuffer(Window& w) {
    std::int32_t cw = w.outer.right - w.outer.left - w.frame.left - w.frame.right;
    std::int32_t ch = w.outer.bottom - w.outer.top - w.frame.top - w.frame.bottom;
    if (cw < 0) cw = 0;
    if (ch < 0) ch = 0;
    if (cw == w.framebuffer.width && ch == w.framebuffer.height) return;
    Bitmap fresh = make_bitmap(cw, ch);
    copy_pixels(fresh, 0, 0, cw, ch, w.framebuffer, 0, 0);
    w.framebuffer = std::move(fresh);
}

void notify(Hwnd hwnd, WindowChange change) {
    backend().window_changed(hwnd, change);
}

}  // namespace

bool register_class(const WindowClass& wc) {
    if (ws.class_count >= MAX_WINDOW_CLASSES) return false;
    // Windows find their class by name, so a second class of the same name is refused.
    for (int i = 0; i < ws.class_count; ++i)
        if (ws.classes[i].name == wc.name) return false;
    ws.classes[ws.class_count++] = wc;
    return true;
}

Hwnd create_window(std::uint32_t ex_style, const std::string& class_name, const std::string& title,
                   std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    int cls = -1;
    for (int i = 0; i < ws.class_count; ++i)
        if (ws.classes[i].name == class_name) cls = i;
    if (cls < 0 || w < 0 || h < 0 || w > MAX_BITMAP_SIDE || h > MAX_BITMAP_SIDE) return 0;
    Hwnd hwnd = 0;
    // The lowest free slot is taken, so the handle of a destroyed window is soon given out again.
    for (int i = 1; i <= MAX_WINDOWS && hwnd == 0; ++i)
        if (!ws.windows[i].used) hwnd = i;
    if (hwnd == 0) return 0;
    Window& win = ws.windows[hwnd];
    win = Window{};
    win.used = true;
    win.class_index = cls;
    win.title = title;
    win.desktop_title = to_desktop_text(title);
    win.style = style;
    win.ex_style = ex_style;
    // Keep the far edges representable.
    std::int64_t right = std::int64_t{x} + w, bottom = std::int64_t{y} + h;
    // Computed in 64 bits: x = 2147483640 with w = 20 gives 2147483660, past the 32-bit limit, so
    // the slot is released and no window is made.
    if (right > INT32_MAX || bottom > INT32_MAX) {
        win.used = false;
        return 0;
    }
    win.outer = Rect{x, y, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    win.frame = frame_for(style, ex_style);
    resize_framebuffer(win);
    win.invalid = win.erase = true;
    // The frame and framebuffer are ready by now, so the backend and the WM_CREATE handler can
    // already ask for the client size.
    notify(hwnd, WindowChange::created);
    send_message(hwnd, WM_CREATE, 0, 0);
    if (style & WS_VISIBLE) show_window(hwnd, SW_SHOW);
    return hwnd;
}

// Takes the window down in steps, hidden, deactivated, WM_DESTROY, device context released,
// backend told, and empties the slot last. Until then the handle is valid, which the messages
// need: window_proc finds the procedure through the slot.
bool destroy_window(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    if (w->visible) {
        w->visible = false;
        notify(hwnd, WindowChange::hidden);
    }
    if (ws.active == hwnd) {
        send_message(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
        ws.active = 0;
    }
    if (ws.focus == hwnd) ws.focus = 0;
    send_message(hwnd, WM_DESTROY, 0, 0);
    release_window_dc(hwnd);
    notify(hwnd, WindowChange::destroyed);
    w = find_window(hwnd);  // the procedure may have looked at it, but cannot free it
    if (w) *w = Window{};
    return true;
}

bool is_window(Hwnd hwnd) { return find_window(hwnd) != nullptr; }

bool is_visible(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w && w->visible;
}

// Returns whether the window was visible before, not whether the call worked. Any command but
// SW_HIDE shows it, and asking for the present state sends nothing.
bool show_window(Hwnd hwnd, int cmd) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    const bool was = w->visible;
    const bool show = cmd != SW_HIDE;
    if (was == show) return was;
    send_message(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window.
    w = find_window(hwnd);
    if (!w) return was;
    w->visible = show;
    // A window coming into view is repainted in full, background included.
    if (show) w->invalid = w->erase = true;
    notify(hwnd, show ? WindowChange::shown : WindowChange::hidden);
    return was;
}

// Places the outer rectangle, frame included. Bad sizes and edges past 32 bits are refused before
// anything changes. The rectangle and framebuffer are updated before the notice and messages, so
// handlers of WM_MOVE and WM_SIZE, which carry no coordinates here, can ask for the new values.
bool move_window(Hwnd hwnd, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 bool repaint) {
    Window* w = find_window(hwnd);
    if (!w || width < 0 || height < 0 || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE) return false;
    std::int64_t right = std::int64_t{x} + width, bottom = std::int64_t{y} + height;
    if (right > INT32_MAX || bottom > INT32_MAX) return false;
    const bool resized = width != w->outer.right - w->outer.left || height != w->outer.bottom - w->outer.top;
    w->outer = Rect{x, y, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    resize_framebuffer(*w);
    notify(hwnd, WindowChange::moved);
    send_message(hwnd, WM_MOVE, 0, 0);
    if (resized) send_message(hwnd, WM_SIZE, 0, 0);
    // A move alone keeps the client pixels; a new size repaints the whole window.
    if (repaint && resized) {
        invalidate(hwnd, true);
        update_window(hwnd);
    }
    return true;
}

Rect get_window_rect(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->outer : Rect{};
}

Rect get_client_rect(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? Rect{0, 0, w->framebuffer.width, w->framebuffer.height} : Rect{};
}

void client_origin(Hwnd hwnd, std::int32_t& x, std::int32_t& y) {
    Window* w = find_window(hwnd);
    x = w ? w->outer.left + w->frame.left : 0;
    y = w ? w->outer.top + w->frame.top : 0;
}

// Converts a wanted client area into the outer rectangle that move_window takes, keeping the
// frame's thickness. With an outer corner of 100, 100, a client origin of 103, 122, an outer size
// of 406 by 325 and a client of 400 by 300, asking for 500 by 300 at 203, 222 gives the corner
// 200, 200 and the size 506 by 325. Sums are in 64 bits and checked before narrowing. No repaint
// is asked for.
bool place_client_area(Hwnd hwnd, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    if (!is_window(hwnd)) return false;
    const Rect outer = get_window_rect(hwnd), client = get_client_rect(hwnd);
    std::int32_t ox = 0, oy = 0;
    client_origin(hwnd, ox, oy);
    const std::int64_t left = x - (ox - outer.left), top = y - (oy - outer.top);
    const std::int64_t ow = std::int64_t{outer.right} - outer.left - client.right + w;
    const std::int64_t oh = std::int64_t{outer.bottom} - outer.top - client.bottom + h;
    if (left < INT32_MIN || left > INT32_MAX || top < INT32_MIN || top > INT32_MAX || ow < 0 || oh < 0 ||
        ow > MAX_BITMAP_SIDE || oh > MAX_BITMAP_SIDE)
        return false;
    return move_window(hwnd, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                       static_cast<std::int32_t>(ow), static_cast<std::int32_t>(oh), false);
}

void follow_client_origin(Hwnd hwnd, std::int32_t x, std::int32_t y) {
    std::int32_t ox = 0, oy = 0;
    client_origin(hwnd, ox, oy);
    // A position already on record stops here, so an echo of the window's own move sends no second
    // WM_MOVE.
    if (!is_window(hwnd) || (ox == x && oy == y)) return;
    const Rect client = get_client_rect(hwnd);
    place_client_area(hwnd, x, y, client.right, client.bottom);
}

// Takes over a new client size while the outer top left corner stays put. For a client 400 wide in
// an outer width of 406, a new width of 500 makes the outer width 506. Unlike place_client_area it
// asks for a repaint, so a visible window is painted before the call returns.
void follow_client_size(Hwnd hwnd, std::int32_t w, std::int32_t h) {
    const Rect outer = get_window_rect(hwnd), client = get_client_rect(hwnd);
    if (!is_window(hwnd) || (client.right == w && client.bottom == h)) return;
    const std::int64_t ow = std::int64_t{outer.right} - outer.left - client.right + w;
    const std::int64_t oh = std::int64_t{outer.bottom} - outer.top - client.bottom + h;
    if (ow < 0 || oh < 0 || ow > MAX_BITMAP_SIDE || oh > MAX_BITMAP_SIDE) return;
    move_window(hwnd, outer.left, outer.top, static_cast<std::int32_t>(ow), static_cast<std::int32_t>(oh), true);
}

bool set_window_text(Hwnd hwnd, const std::string& text) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    w->title = text;
    w->desktop_title = to_desktop_text(text);
    notify(hwnd, WindowChange::title);
    return true;
}

bool set_window_desktop_text(Hwnd hwnd, const std::string& desktop_text) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    // The library's title is derived from the desktop's text, while the desktop's own spelling is
    // kept unchanged beside it. set_window_text derives them the other way round.
    w->title = printable_library_text(desktop_text);
    w->desktop_title = desktop_text;
    notify(hwnd, WindowChange::title);
    return true;
}

std::string window_desktop_text(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->desktop_title : std::string();
}

std::string get_window_text(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->title : std::string();
}

std::uint32_t window_style(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->style : 0;
}

namespace {

// Sets one of the window's flags for the desktop, telling the display when it changed.
bool set_desktop_flag(Hwnd hwnd, bool Window::*flag, bool on, WindowChange change) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    // Setting the value it already has counts as success but does not bother the backend.
    if (w->*flag == on) return true;
    w->*flag = on;
    notify(hwnd, change);
    return true;
}

}  // namespace

bool set_window_full_screen(Hwnd hwnd, bool on) {
    return set_desktop_flag(hwnd, &Window::full_screen, on, WindowChange::full_screen);
}

bool window_full_screen(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w && w->full_screen;
}

bool set_window_resizable(Hwnd hwnd, bool on) {
    return set_desktop_flag(hwnd, &Window::resizable, on, WindowChange::resizable);
}

bool window_resizable(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    // Either the flag or a sizing frame in the style is enough, so turning the flag off does not
    // make a WS_THICKFRAME window fixed.
    return w && (w->resizable || (w->style & WS_THICKFRAME));
}

std::uint32_t window_ex_style(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->ex_style : 0;
}

// Returns the window that was active before, also when nothing changes because hwnd is already
// active or unknown. Handle 0 leaves no window active.
Hwnd set_active_window(Hwnd hwnd) {
    Hwnd previous = ws.active;
    if (hwnd == previous || (hwnd != 0 && !find_window(hwnd))) return previous;
    // Recorded before the messages go out, so a handler that calls get_active_window sees the new
    // window.
    ws.active = hwnd;
    if (previous) send_message(previous, WM_ACTIVATE, WA_INACTIVE, 0);
    if (hwnd) send_message(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    return previous;
}

Hwnd get_active_window() { return ws.active; }

bool set_foreground_window(Hwnd hwnd) {
    if (!find_window(hwnd)) return false;
    set_active_window(hwnd);
    return true;
}

// An unknown handle gives 0 and leaves the focus where it was; handle 0 takes the focus away from
// every window. As with activation, the new focus is recorded before the old and new windows are
// told.
Hwnd set_focus(Hwnd hwnd) {
    Hwnd previous = ws.focus;
    if (hwnd != 0 && !find_window(hwnd)) return 0;
    ws.focus = hwnd;
    if (previous && previous != hwnd) send_message(previous, WM_KILLFOCUS, 0, 0);
    if (hwnd && previous != hwnd) send_message(hwnd, WM_SETFOCUS, 0, 0);
    return previous;
}

Hwnd get_focus() { return ws.focus; }

bool invalidate(Hwnd hwnd, bool erase) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    w->invalid = true;
    // A wish to erase is never withdrawn by a later call without one; it lasts until update_window
    // acts on it or validate clears it.
    w->erase = w->erase || erase;
    return true;
}

bool validate(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    w->invalid = w->erase = false;
    return true;
}

// Paints at once by calling the procedure, without going through the queue. A hidden window keeps
// its flags and is painted once it is shown.
bool update_window(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return false;
    if (!w->invalid || !w->visible) return true;
    const bool erase = w->erase;
    // Cleared before the message is sent, so an erase asked for by the handler itself is kept for
    // the next update.
    w->erase = false;
    Hdc dc = get_dc(hwnd);
    if (erase) send_message(hwnd, WM_ERASEBKGND, static_cast<std::uintptr_t>(dc), 0);
    // The erase handler may have destroyed or validated the window, and then no paint is due.
    w = find_window(hwnd);
    if (w && w->invalid) send_message(hwnd, WM_PAINT, 0, 0);
    return true;
}

// Handles what a window procedure passes on; messages without an action here give 0.
std::intptr_t def_window_proc(Hwnd hwnd, std::uint32_t msg, std::uintptr_t wparam, std::intptr_t) {
    Window* w = find_window(hwnd);
    switch (msg) {
        case WM_CLOSE:
            destroy_window(hwnd);
            return 0;
        case WM_ERASEBKGND:
            if (!w) return 0;
            {
                // A sender may leave the device context out, and the window's own is then used.
                Hdc dc = static_cast<Hdc>(wparam) ? static_cast<Hdc>(wparam) : get_dc(hwnd);
                fill_solid(dc, Rect{0, 0, w->framebuffer.width, w->framebuffer.height},
                           ws.classes[w->class_index].background);
            }
            return 1;
        case WM_PAINT:
            // Painting with nothing to draw validates the window.
            if (w) w->invalid = false;
            return 0;
        case WM_SETCURSOR:
            return 0;
        case WM_DROPFILES:
            // Read by the window procedure before it came here, if at all.
            finish_drop(static_cast<Hdrop>(wparam));
            return 0;
        default:
            return 0;
    }
}

WndProc window_proc(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    // Null for a window that is gone, which send_message turns into a result of 0.
    return w ? ws.classes[w->class_index].proc : nullptr;
}

// The pointer leads into the window table: a resize replaces the bitmap's contents behind it, and
// pixel addresses read earlier must be fetched again.
Bitmap* window_framebuffer(Hwnd hwnd) {
    Window* w = find_window(hwnd);
    return w ? &w->framebuffer : nullptr;
}

// Lowest handle first; hidden windows are passed over even when invalid, so they do not keep the
// message loop busy.
Hwnd window_needing_paint(Hwnd filter) {
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h) {
        const Window& w = ws.windows[h];
        if (w.used && w.visible && w.invalid && (filter == 0 || filter == h)) return h;
    }
    return 0;
}

// The outer rectangle counts, frame included, and its right and bottom edges lie outside: a window
// from 0 to 100 contains 99 but not 100. Where windows overlap, the highest handle wins.
Hwnd window_at(std::int32_t x, std::int32_t y) {
    for (Hwnd h = MAX_WINDOWS; h >= 1; --h) {
        const Window& w = ws.windows[h];
        if (w.used && w.visible && x >= w.outer.left && x < w.outer.right && y >= w.outer.top &&
            y < w.outer.bottom)
            return h;
    }
    return 0;
}

// Hidden windows count as well, so get_message keeps waiting while one exists.
int window_count() {
    int n = 0;
    for (int i = 1; i <= MAX_WINDOWS; ++i) n += ws.windows[i].used ? 1 : 0;
    return n;
}

// Drops classes and windows without sending messages or telling the backend.
void reset_windows() { ws = WindowState{}; }

}  // namespace diridodur::platform
