#pragma once
// Window classes and windows: each window has a client framebuffer, a window
// procedure and a place on the screen. Styles use the classic numeric values.

#include <cstdint>
#include <string>

#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/handles.h"

namespace diridodur::platform {

inline constexpr std::uint32_t WS_POPUP = 0x80000000u;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000u;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr std::uint32_t WS_BORDER = 0x00800000u;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000u;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
inline constexpr std::uint32_t WS_CHILD = 0x40000000u;
inline constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020u;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080u;

inline constexpr std::uint32_t CS_VREDRAW = 0x0001;
inline constexpr std::uint32_t CS_HREDRAW = 0x0002;
inline constexpr std::uint32_t CS_OWNDC = 0x0020;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
// Further show commands, for the windows of programs the library starts.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_MINIMIZE = 6;

// Frame sizes of framed windows, in pixels.
inline constexpr std::int32_t BORDER_SIZE = 1;      // WS_BORDER alone
inline constexpr std::int32_t DIALOG_FRAME_SIZE = 3;  // WS_DLGFRAME / caption windows
inline constexpr std::int32_t SIZING_FRAME_SIZE = 4;  // WS_THICKFRAME
inline constexpr std::int32_t CAPTION_HEIGHT = 20;
inline constexpr std::int32_t TOOL_CAPTION_HEIGHT = 16;

using WndProc = std::intptr_t (*)(Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t);

struct WindowClass {
    std::string name;
    std::uint32_t style = 0;
    WndProc proc = nullptr;
    Color background = 0;  // the class brush
};

inline constexpr int MAX_WINDOW_CLASSES = 32;
inline constexpr int MAX_WINDOWS = 16;

// False when a class of that name exists or the table is full.
bool register_class(const WindowClass& wc);

// Creates a window of a registered class at (x, y) with the outer size (w, h);
// sends WM_CREATE. 0 when the class is unknown, the table is full or a size is
// negative or too large for a framebuffer.
Hwnd create_window(std::uint32_t ex_style, const std::string& class_name, const std::string& title,
                   std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

bool destroy_window(Hwnd hwnd);
bool is_window(Hwnd hwnd);
bool is_visible(Hwnd hwnd);
bool show_window(Hwnd hwnd, int cmd);
bool move_window(Hwnd hwnd, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, bool repaint);
Rect get_window_rect(Hwnd hwnd);  // screen coordinates of the outer frame
Rect get_client_rect(Hwnd hwnd);  // (0, 0, client width, client height)
// Screen position of the client area's top-left corner.
void client_origin(Hwnd hwnd, std::int32_t& x, std::int32_t& y);
// Moves and sizes the window so that its client area is w x h at (x, y), its frame
// around it, without repainting (a display placing a maximised window, or following the
// desktop). False, and nothing done, when that lies out of bounds.
bool place_client_area(Hwnd hwnd, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
// For displays: the desktop moved the window's client area to (x, y), or resized it to
// w x h. The window follows with its frame (a move keeps the size, a resize the corner),
// as the program would have moved it; nothing when it is there already or the new outer
// size would be out of bounds.
void follow_client_origin(Hwnd hwnd, std::int32_t x, std::int32_t y);
void follow_client_size(Hwnd hwnd, std::int32_t w, std::int32_t h);
bool set_window_text(Hwnd hwnd, const std::string& text);
std::string get_window_text(Hwnd hwnd);
// The title in the desktop's text (UTF-8), for names in any script: get_window_text
// then spells it in the library's code page, "?" for what that has not.
bool set_window_desktop_text(Hwnd hwnd, const std::string& desktop_text);
// The title as the displays show it.
std::string window_desktop_text(Hwnd hwnd);
std::uint32_t window_style(Hwnd hwnd);
// Asks the desktop to show the window over the whole screen, without its frame (true),
// or as before (false); the display does what its system allows, and a size the
// desktop then gives the window reaches the program as WM_SIZE. Placing the window is
// the caller's: without a window manager nobody else would. False for no window.
bool set_window_full_screen(Hwnd hwnd, bool on);
bool window_full_screen(Hwnd hwnd);
// Lets the desktop resize the window (its maximise, the user), whatever its frame; a
// sizing frame (WS_THICKFRAME) always does. False for no window.
bool set_window_resizable(Hwnd hwnd, bool on);
bool window_resizable(Hwnd hwnd);
std::uint32_t window_ex_style(Hwnd hwnd);

// Activation sends WM_ACTIVATE to the window losing and the one gaining it.
Hwnd set_active_window(Hwnd hwnd);
Hwnd get_active_window();
bool set_foreground_window(Hwnd hwnd);
Hwnd set_focus(Hwnd hwnd);
Hwnd get_focus();

// Invalidation and painting: invalidate (and mark for erasing); update sends
// WM_ERASEBKGND and WM_PAINT when something is invalid.
bool invalidate(Hwnd hwnd, bool erase);
bool validate(Hwnd hwnd);
bool update_window(Hwnd hwnd);

std::intptr_t def_window_proc(Hwnd hwnd, std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam);

// The window procedure (nullptr for an unknown window).
WndProc window_proc(Hwnd hwnd);

// The client framebuffer; nullptr for an unknown window.
Bitmap* window_framebuffer(Hwnd hwnd);

// A visible window with something to repaint (for `filter` 0: any), or 0. The queue
// hands out WM_PAINT for it when no other message waits.
Hwnd window_needing_paint(Hwnd filter);

// The visible window whose outer rectangle contains the screen point, 0 for none.
Hwnd window_at(std::int32_t x, std::int32_t y);

// Number of existing windows.
int window_count();

// Forgets every window and class (a fresh desktop for the next test).
void reset_windows();

}  // namespace diridodur::platform
