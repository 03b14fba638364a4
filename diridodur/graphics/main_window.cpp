/*
 * Opens, sizes, clears and closes the one main window, and routes its messages. All of it works on
 * one shared record: open_main_window fills it with the handle, the drawing surface and the
 * surface rectangle, and close_main_window gives the handle and surface back. In between, the
 * window procedure sends each message to the module that keeps it, and size changes adjust the
 * rectangle. Drawing code sees the result through surface_dc, screen_width and screen_height, so
 * opening must come before drawing.
 */
#include "diridodur/graphics/main_window.h"

#include <algorithm>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/drawing_internal.h"  // the background colour clear_screen fills with
#include "diridodur/graphics/dropped_files_internal.h"  // the window procedure notes dropped files
#include "diridodur/graphics/input_records_internal.h"  // the window procedure records the input
#include "diridodur/graphics/line_style_internal.h"  // clear_screen puts the pen width back after its wide line
#include "diridodur/graphics/main_window_internal.h"
#include "diridodur/graphics/saved_surface_internal.h"  // the window procedure takes and puts back the saved copy
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/window/cursor.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/window/window.h"

namespace diridodur {
namespace {

// A window or surface of 0 means there is none. A requested width or height of 0 asks
// open_main_window for the screen's size.
struct WindowState {
    std::string title;
    std::int32_t requested_width = 0, requested_height = 0;
    std::int32_t style_code = 0;
    std::uint32_t extended_style = 0;
    platform::Hwnd window = 0;
    platform::Hdc surface = 0;
    // Starts as the outer window rectangle and becomes the client rectangle at the first
    // refresh_surface.
    platform::Rect surface_rect;
    bool closing = false;
    // The client size the surface rectangle was last worked out for: a new one moves
    // its right and bottom edges by as much.
    std::int32_t client_w = 0, client_h = 0;
    bool resized = false;  // not yet told to the program
    platform::Rect windowed;  // the outer rectangle before full screen
};
WindowState win;

const char* const ERROR_CAPTION = "Orvel`s Duvizuv Ozader Error";
const char* const REGISTER_FAILED = "Could not register new window";

struct StyleMapping {
    std::uint32_t style;
    std::uint32_t ex_style;
};

// A code without a case, such as 2, is taken as the style bits themselves. The sums join separate
// bits, so adding gives the same as combining them.
StyleMapping map_style(std::int32_t code) {
    using namespace diridodur::platform;
    switch (code) {
        case 0: return {WS_POPUP, 0};
        case 1: return {WS_BORDER, 0};
        case 3: return {WS_THICKFRAME, 0};
        case 4: return {WS_POPUP, WS_EX_TRANSPARENT};
        case 5: return {WS_POPUP, WS_EX_TOOLWINDOW};
        case 6: return {WS_MAXIMIZE + WS_BORDER, 0};
        case 7: return {WS_POPUP + WS_MAXIMIZE, WS_EX_TRANSPARENT};
        default: return {static_cast<std::uint32_t>(code), 0};
    }
}

// The desktop or the program resized the window: the surface follows its client area.
void follow_client_size(platform::Hwnd window) {
    // Size messages that come while create_window is still running find no stored handle and are
    // ignored; open_main_window reads the client size itself afterwards.
    if (window != win.window || win.window == 0) return;
    const platform::Rect client = platform::get_client_rect(window);
    // A message with an unchanged client size stops here, so it is not reported to the program as
    // a resize.
    if (client.right == win.client_w && client.bottom == win.client_h) return;
    // The difference is added instead of the size being copied, because the rectangle may still
    // count the frame: 310 wide around a 300 client becomes 410 when the client grows to 400.
    win.surface_rect.right += client.right - win.client_w;
    win.surface_rect.bottom += client.bottom - win.client_h;
    win.client_w = client.right;
    win.client_h = client.bottom;
    win.resized = true;
}

}  // namespace

std::intptr_t main_window_proc(platform::Hwnd window, std::uint32_t message, std::uintptr_t wparam,
                               std::intptr_t lparam) {
    using namespace diridodur::platform;
    switch (message) {
        case WM_DESTROY:
            if (!win.closing) post_quit_message(0);
            break;
        case WM_ACTIVATE:
        case WM_SHOWWINDOW:
            // A zero wparam means the window is losing activation or being hidden, so its pixels
            // are saved then and put back when it returns.
            if (wparam == 0) save_surface();
            else restore_surface_on_activation();
            break;
        case WM_CLOSE:
            destroy_window(win.window);
            break;
        case WM_DROPFILES: record_dropped_files(static_cast<Hdrop>(wparam)); break;
        case WM_SIZE: follow_client_size(window); break;
        // Everything not handled above is offered to the input records, which pick out the key and
        // mouse messages.
        default: record_input_message(message, wparam, lparam); break;
    }
    return def_window_proc(window, message, wparam, lparam);
}

// On failure to register or create, a message box is shown and false returned, with the title and
// sizes already stored. Colours, modes and the pen are set only after the surface has been
// fetched.
bool open_main_window(const std::string& title, std::int32_t width, std::int32_t height, std::int32_t style_code) {
    using namespace diridodur::platform;
    win.title = title;
    win.requested_width = width;
    win.requested_height = height;
    win.style_code = style_code;
    set_line_style(1, 1, 1);

    WindowClass wc;
    wc.name = title;
    // CS_OWNDC gives the window a device context of its own, which is why one surface can be
    // fetched here and held until the window closes.
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.proc = main_window_proc;
    wc.background = 0;  // black brush
    if (!register_class(wc)) {
        message_box(0, REGISTER_FAILED, ERROR_CAPTION, MB_ICONEXCLAMATION);
        return false;
    }

    // A zero width becomes the screen width plus one border: 1024 and a border of 1 give 1025.
    if (win.requested_width == 0) win.requested_width = get_system_metrics(SM_CXSCREEN) + get_system_metrics(SM_CXBORDER);
    if (win.requested_height == 0) win.requested_height = get_system_metrics(SM_CYSCREEN) + get_system_metrics(SM_CYBORDER);
    StyleMapping mapped = map_style(style_code);
    std::uint32_t style = mapped.style + WS_VISIBLE;  // added, not combined: that is how the code is defined
    // From here on the field holds the finished style bits, not the code the caller passed.
    win.style_code = static_cast<std::int32_t>(style);
    win.extended_style = mapped.ex_style;
    // The title serves twice, as the name of the class just registered and as the caption.
    win.window = create_window(mapped.ex_style, title, title, style, 0, 0, win.requested_width, win.requested_height);
    if (!win.window) {
        message_box(0, REGISTER_FAILED, "Window Creation failed", MB_ICONEXCLAMATION);
        return false;
    }
    set_active_window(win.window);
    set_foreground_window(win.window);
    show_window(win.window, SW_SHOW);
    update_window(win.window);

    win.surface = get_dc(win.window);

    show_window(win.window, SW_SHOW);
    set_active_window(win.window);
    set_foreground_window(win.window);
    set_focus(win.window);
    update_window(win.window);

    set_back_color(0);
    set_line_style(1, 1, 1);
    win.surface_rect = get_window_rect(win.window);
    // The client size is remembered beside the outer rectangle so that later size messages can be
    // measured against it.
    const Rect client = get_client_rect(win.window);
    win.client_w = client.right;
    win.client_h = client.bottom;
    set_back_mode("TRANSPARENT");
    set_text_color(palette::WHITE);
    set_rop2(win.surface, R2_COPYPEN);
    reset_mouse_events();
    set_pointer_shape("ARROW");
    return true;
}

void close_main_window() {
    using namespace diridodur::platform;
    validate(win.window);
    // One pass over what is already waiting. Waiting for a new message here could
    // hold a finished program open until the user happens to move the mouse.
    Msg msg;
    if (peek_message(msg, 0, true)) {
        translate_message(msg);
        dispatch_message(msg);
    }
    update_window(win.window);
    invalidate(win.window, true);
    // The surface is released while its window still exists, and the stored handle is cleared last
    // because the calls before it need it.
    release_dc(win.window, win.surface);
    destroy_window(win.window);
    release_saved_surface();
    win.surface = 0;
    win.requested_width = win.requested_height = 0;
    win.style_code = 0;
    win.extended_style = 0;
    move_text_to(0, 0);
    clear_input_records();
    win.closing = true;
    win.window = 0;
}

void move_main_window(std::int32_t x, std::int32_t y) {
    platform::move_window(win.window, x, y, screen_width(), screen_height(), true);
}

bool set_main_window_full_screen(bool on) {
    using namespace diridodur::platform;
    if (!is_window(win.window)) return false;
    // Returning early also protects the remembered rectangle: a second request for full screen
    // would otherwise overwrite it with the full-screen one, and the way back would be lost.
    if (on == window_full_screen(win.window)) return true;
    if (on) {
        win.windowed = get_window_rect(win.window);
        // Placed first: a display may keep, while full screen, the size it had then.
        place_client_area(win.window, 0, 0, get_system_metrics(SM_CXSCREEN), get_system_metrics(SM_CYSCREEN));
        set_window_full_screen(win.window, true);
    } else {
        set_window_full_screen(win.window, false);
        const Rect r = win.windowed;
        // The rectangle holds edges but the call takes a size: 40,30 to 340,230 becomes 300 by 200
        // at 40,30.
        move_window(win.window, r.left, r.top, r.right - r.left, r.bottom - r.top, false);
    }
    return true;
}

bool main_window_full_screen() { return platform::window_full_screen(win.window); }

bool set_main_window_resizable(bool on) { return platform::set_window_resizable(win.window, on); }

// Reading clears the flag, so several size changes between two calls are reported as one.
bool main_window_resized() {
    const bool resized = win.resized;
    win.resized = false;
    return resized;
}

platform::Hwnd main_window_handle() { return win.window; }
bool main_window_open() { return platform::is_window(win.window); }
platform::Hdc surface_dc() { return win.surface; }

// The right and bottom edges stand for width and height, which holds as long as the rectangle
// begins at 0,0.
std::int32_t screen_width() { return win.surface_rect.right; }
std::int32_t screen_height() { return win.surface_rect.bottom; }

void set_surface_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    win.surface_rect = platform::Rect{left, top, right, bottom};
}

void refresh_surface() {
    platform::invalidate(win.window, true);
    platform::update_window(win.window);
    // Once the window is gone the last rectangle is kept, so the screen size does not drop to
    // nothing.
    if (platform::is_window(win.window)) win.surface_rect = platform::get_client_rect(win.window);
}

// Refreshing comes first because it may change the surface height that the covering line is worked
// out from. The pen width is read before it is overwritten and put back at the end; the style and
// pattern are left at 1.
void clear_screen() {
    refresh_surface();
    const std::int32_t remembered = line_width();
    const std::int32_t h = screen_height();
    // A line twice the surface height thick, centred on the middle row, covers it all.
    set_line_style(1, 1, static_cast<std::int32_t>(std::min<std::int64_t>(2 * std::int64_t{h}, INT32_MAX)));
    draw_line(0, h / 2, screen_width(), h / 2, background_color_record());
    set_line_style(1, 1, remembered);
    move_text_to(0, 0);
}

// The pointer belongs to the caller's string and is good only while that string lives unchanged,
// so a temporary's must not be kept.
const char* to_c_string(const std::string& text) { return text.c_str(); }

// Only forgets the handles; it neither destroys the window nor releases the surface.
void reset_main_window_state() { win = WindowState{}; }

}  // namespace diridodur
