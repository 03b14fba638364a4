/*
 * Runs the single window and keeps all that is known about it in one record, `win`.
 * open_main_window registers the class, creates the window and takes its device context. From then
 * on main_window_proc leaves button and key events in `win`, and the polling functions pick them
 * up there. Posted input arrives only while messages are pumped, and a button's slot holds just
 * its latest event. Drawing measures itself against the surface rectangle, which refresh_surface
 * brings up to date.
 */
#include "graphics/main_window.h"

#include <algorithm>
#include <array>

#include "graphics/drawing.h"
#include "graphics/text.h"
#include "graphics/text_rules.h"
#include "platform/cursor.h"
#include "platform/device_context.h"
#include "platform/input_state.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/window.h"

namespace diridodur {
namespace {

// Holds the memory context, the bitmap selected into it, and the bitmap it held before. A zero
// `dc` means there is no copy.
struct SavedCopy {
    platform::Hdc dc = 0;
    platform::HBitmap bitmap = 0;
    platform::HBitmap replaced = 0;
};

// These defaults are the state before opening. A slot of 0 is not NO_EVENT, so until
// reset_mouse_events runs the first poll of a button returns 0 without waiting for a message.
struct WindowState {
    std::string title;
    std::int32_t requested_width = 0, requested_height = 0;
    std::int32_t style_code = 0;
    std::uint32_t extended_style = 0;
    platform::Hwnd window = 0;
    platform::Hdc surface = 0;
    platform::Rect surface_rect;
    std::int32_t line_style = 0, line_pattern = 0, line_width = 0;
    std::int32_t last_key_code = 0;
    std::array<std::int32_t, 3> slots{};  // left, middle, right
    platform::HCursor pointer = 0;
    SavedCopy saved;
    bool closing = false;
};
WindowState win;

const char* const ERROR_CAPTION = "Orvel`s Duvizuv Ozader Error";
const char* const REGISTER_FAILED = "Could not register new window";

struct StyleMapping {
    std::uint32_t style;
    std::uint32_t ex_style;
};

// Codes without a case, 2 among them, are taken as raw style bits: 2 gives 0x00000002 and -1 gives
// 0xFFFFFFFF.
StyleMapping map_style(std::int32_t code) {
    using namespace platform;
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

void release_saved_copy() {
    if (!win.saved.dc) return;
    // A bitmap cannot be deleted while a context holds it, so the earlier one is put back first.
    platform::select_bitmap(win.saved.dc, win.saved.replaced);
    platform::delete_bitmap(win.saved.bitmap);
    platform::delete_dc(win.saved.dc);
    // The cleared record makes a second call do nothing instead of deleting the same handles
    // twice.
    win.saved = SavedCopy{};
}

// A copy of the whole surface, held while the window is covered or inactive.
void save_surface() {
    // One copy exists at a time. Overwriting the record without this would leak the earlier
    // context and bitmap.
    release_saved_copy();
    platform::Hdc mem = platform::create_compatible_dc(win.surface);
    // Matched to the surface, not to `mem`: a new memory context starts with a monochrome bitmap,
    // and a match for that would lose the colours.
    platform::HBitmap bmp = platform::create_compatible_bitmap(win.surface, platform::get_device_caps(win.surface, platform::HORZRES),
                                                               platform::get_device_caps(win.surface, platform::VERTRES));
    // Unless both were made there is no copy. `win.saved` stays empty, and a later restore draws
    // nothing.
    if (!mem || !bmp) {
        platform::delete_bitmap(bmp);
        platform::delete_dc(mem);
        return;
    }
    win.saved = SavedCopy{mem, bmp, platform::select_bitmap(mem, bmp)};
    platform::bit_blt(mem, 0, 0, screen_width(), screen_height(), win.surface, 0, 0, platform::SRCCOPY);
}

// The copy is read from its top left corner whatever x and y are: with x = 10 and y = 20 its pixel
// 0, 0 lands at 10, 20. One restore uses the copy up.
void restore_saved(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (!win.saved.dc) return;
    platform::bit_blt(win.surface, x, y, w, h, win.saved.dc, 0, 0, platform::SRCCOPY);
    release_saved_copy();
}

// One blocking pass: wait for a message, translate and dispatch it.
void message_pass() {
    platform::Msg msg;
    platform::get_message(msg);
    platform::translate_message(msg);
    platform::dispatch_message(msg);
}

// Buttons 1, 2 and 3 give slots 0, 1 and 2. Other numbers, such as 0 or 7, mean the left button,
// so the index stays within the array.
int slot_index(std::int32_t button) { return (button <= 0 || button >= 4) ? 0 : button - 1; }

}  // namespace

// Notes what the pollers need and then hands the message to the default handling, whichever case
// ran.
std::intptr_t main_window_proc(platform::Hwnd window, std::uint32_t message, std::uintptr_t wparam,
                               std::intptr_t lparam) {
    using namespace platform;
    switch (message) {
        case WM_DESTROY:
            if (!win.closing) post_quit_message(0);
            break;
        case WM_ACTIVATE:
        case WM_SHOWWINDOW:
            // A zero wparam means the window is being deactivated or hidden, the last moment its
            // picture can be copied.
            if (wparam == 0) save_surface();
            else restore_saved(0, 0, screen_width(), screen_height());
            break;
        case WM_CLOSE:
            destroy_window(win.window);
            break;
        // Marks all three slots, so a press or release that nobody has polled yet is overwritten.
        case WM_SETCURSOR: win.slots.fill(POINTER_MOVED); break;
        case WM_KEYDOWN: win.last_key_code = static_cast<std::int32_t>(wparam); break;
        case WM_LBUTTONDOWN: win.slots[0] = BUTTON_DOWN; break;
        case WM_LBUTTONUP: win.slots[0] = BUTTON_UP; break;
        case WM_MBUTTONDOWN: win.slots[1] = BUTTON_DOWN; break;
        case WM_MBUTTONUP: win.slots[1] = BUTTON_UP; break;
        case WM_RBUTTONDOWN: win.slots[2] = BUTTON_DOWN; break;
        case WM_RBUTTONUP: win.slots[2] = BUTTON_UP; break;
        default: break;
    }
    return def_window_proc(window, message, wparam, lparam);
}

// The title also names the window class. On failure the user sees a message box and the result is
// false, with no window or surface to draw on.
bool open_main_window(const std::string& title, std::int32_t width, std::int32_t height, std::int32_t style_code) {
    using namespace platform;
    win.title = title;
    win.requested_width = width;
    win.requested_height = height;
    win.style_code = style_code;
    set_line_style(1, 1, 1);

    WindowClass wc;
    wc.name = title;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.proc = main_window_proc;
    wc.background = 0;  // black brush
    if (!register_class(wc)) {
        message_box(0, REGISTER_FAILED, ERROR_CAPTION, MB_ICONEXCLAMATION);
        return false;
    }

    // A zero width or height asks for the whole screen plus one border, each on its own: 0 by 300
    // gives full width and a height of 300.
    if (win.requested_width == 0) win.requested_width = get_system_metrics(SM_CXSCREEN) + get_system_metrics(SM_CXBORDER);
    if (win.requested_height == 0) win.requested_height = get_system_metrics(SM_CYSCREEN) + get_system_metrics(SM_CYBORDER);
    StyleMapping mapped = map_style(style_code);
    std::uint32_t style = mapped.style + WS_VISIBLE;  // added, not combined: that is how the code is defined
    // From here the field holds the finished style bits, no longer the caller's code.
    win.style_code = static_cast<std::int32_t>(style);
    win.extended_style = mapped.ex_style;
    win.window = create_window(mapped.ex_style, title, title, style, 0, 0, win.requested_width, win.requested_height);
    if (!win.window) {
        message_box(0, REGISTER_FAILED, "Window Creation failed", MB_ICONEXCLAMATION);
        return false;
    }
    set_active_window(win.window);
    set_foreground_window(win.window);
    show_window(win.window, SW_SHOW);
    update_window(win.window);

    // CS_OWNDC gives the window a context of its own, so this handle is kept until closing and the
    // colours and modes set below last.
    win.surface = get_dc(win.window);

    show_window(win.window, SW_SHOW);
    set_active_window(win.window);
    set_foreground_window(win.window);
    set_focus(win.window);
    update_window(win.window);

    set_back_color(0);
    set_line_style(1, 1, 1);
    // The window was created at 0, 0, so right and bottom of its rectangle equal its width and
    // height. refresh_surface later replaces this with the client area.
    win.surface_rect = get_window_rect(win.window);
    set_back_mode("TRANSPARENT");
    set_text_color(make_color(255, 255, 255));
    set_rop2(win.surface, R2_COPYPEN);
    // Drops whatever the slots picked up while the window was being shown, so the first poll
    // reports only later events.
    reset_mouse_events();
    win.pointer = load_arrow_cursor();
    set_cursor(win.pointer);
    return true;
}

void close_main_window() {
    using namespace platform;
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
    // The context belongs to the window, so it is given back while the window still exists.
    release_dc(win.window, win.surface);
    destroy_window(win.window);
    // Comes after destroying, because losing activation on the way out can make the window
    // procedure save another copy.
    release_saved_copy();
    win.surface = 0;
    win.requested_width = win.requested_height = 0;
    win.style_code = 0;
    win.extended_style = 0;
    move_text_to(0, 0);
    win.last_key_code = 0;
    win.closing = true;
    win.slots.fill(0);
    win.window = 0;
}

void move_main_window(std::int32_t x, std::int32_t y) {
    platform::move_window(win.window, x, y, screen_width(), screen_height(), true);
}

platform::Hwnd main_window_handle() { return win.window; }
// Asks the system, since the handle in `win` stays set when the window is destroyed from outside.
bool main_window_open() { return platform::is_window(win.window); }
platform::Hdc surface_dc() { return win.surface; }

// Right and bottom stand for width and height, which holds while the rectangle starts at 0, 0, as
// a client rectangle does.
std::int32_t screen_width() { return win.surface_rect.right; }
std::int32_t screen_height() { return win.surface_rect.bottom; }

void set_surface_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    win.surface_rect = platform::Rect{left, top, right, bottom};
}

void refresh_surface() {
    platform::invalidate(win.window, true);
    platform::update_window(win.window);
    // When the window is gone the last known size is kept.
    if (platform::is_window(win.window)) win.surface_rect = platform::get_client_rect(win.window);
}

void clear_screen() {
    refresh_surface();
    const std::int32_t remembered = win.line_width;
    // Read after the refresh, so a window resized since the last drawing is covered to its new
    // edges. At h = 300 the line is 600 thick round row 150.
    const std::int32_t h = screen_height();
    // A line twice the surface height thick, centred on the middle row, covers it all.
    set_line_style(1, 1, static_cast<std::int32_t>(std::min<std::int64_t>(2 * std::int64_t{h}, INT32_MAX)));
    draw_line(0, h / 2, screen_width(), h / 2, background_color_record());
    // Only the width is put back; style and pattern stay at 1.
    set_line_style(1, 1, remembered);
    move_text_to(0, 0);
}

void set_line_style(std::int32_t style, std::int32_t pattern, std::int32_t width) {
    win.line_style = style;
    win.line_pattern = pattern;
    win.line_width = width;
}

std::int32_t line_width() { return win.line_width; }

void restore_surface_at(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) { restore_saved(x, y, w, h); }

// Takes the button's event and empties its slot, so each event is reported once. With an empty
// slot it blocks for one message, and still returns NO_EVENT when that message was about something
// else.
std::int32_t mouse_button_event(std::int32_t button) {
    const int i = slot_index(button);
    std::int32_t result = win.slots[i];
    if (result == NO_EVENT) {
        message_pass();
        result = win.slots[i];
    }
    win.slots[i] = NO_EVENT;
    return result;
}

void reset_mouse_events() { win.slots.fill(NO_EVENT); }

std::int32_t pointer_x() {
    std::int32_t x, y;
    platform::get_cursor_pos(x, y);
    return x;
}

std::int32_t pointer_y() {
    std::int32_t x, y;
    platform::get_cursor_pos(x, y);
    return y;
}

void set_pointer_position(std::int32_t x, std::int32_t y) { platform::set_cursor_pos(x, y); }

void set_pointer_shape(const std::string& name) {
    // The word ARROW picks the system's pointer; other names are taken as cursor files.
    win.pointer = same_word(name, "ARROW") ? platform::load_arrow_cursor() : platform::load_cursor_from_file(name);
    platform::set_cursor(win.pointer);
}

// Each pass blocks until a message comes, so n passes wait for n messages. Zero or less returns at
// once.
void pump_messages(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) message_pass();
}

void sleep_ms(std::int32_t ms) {
    // A negative time would wrap to weeks of sleep; it means no sleep.
    platform::sleep_ms(ms < 0 ? 0 : static_cast<std::uint32_t>(ms));
}

// The pointer is good only while `text` lives unchanged; one taken from a temporary dangles after
// the statement.
const char* to_c_string(const std::string& text) { return text.c_str(); }

// The copy goes first, because its handles are known only to the record being overwritten. An open
// window is not destroyed here.
void reset_main_window_state() {
    release_saved_copy();
    win = WindowState{};
}

std::int32_t last_key_code() { return win.last_key_code; }
void set_last_key_code(std::int32_t code) { win.last_key_code = code; }

}  // namespace diridodur
