#pragma once
// What the files of the Windows display share among themselves. Free of <windows.h>,
// whose macros would rename the platform's own constants in the files that include
// this first; a native window is named by the handle type <windows.h> declares
// (HWND is HWND__*).

#include <cstdint>
#include <string>

#include "diridodur/platform/codecs/cursor_file.h"
#include "diridodur/platform/raster/color.h"
#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/handles.h"

struct HWND__;

namespace diridodur::platform::win32 {

// ---- the display (win32_display.cpp) --------------------------------------------------

// The library's window shown by a native window, and back (the display core's table);
// 0 / nullptr for none.
Hwnd hwnd_of(HWND__* window);
HWND__* native_window(Hwnd hwnd);
// The window a dialog belongs to: the active one of ours, else any shown; nullptr for none.
HWND__* dialog_owner();
// The program has been asked to end (the session ends, Ctrl+C in its console): no new
// dialog is shown.
bool end_requested();

// ---- the screen (win32_screen_read.cpp) -----------------------------------------------

// The screen's pixels in the w x h rectangle centred on the pointer, as
// Backend::read_screen_around_pointer.
bool read_screen(std::int32_t w, std::int32_t h, Color* out);

// ---- window messages (win32_window_messages.cpp) ---------------------------------------

// What the user or the desktop did to a window, taken from its messages and reported
// to the platform later, when the program looks for input: the platform's windows are
// never changed from inside a call that changes them.
enum class Fact : std::uint8_t { pointer, button, key, close, exposed, activated, moved, resized, end, dropped, wheel };
struct NativeFact {
    Fact kind{};
    Hwnd hwnd = 0;
    std::int32_t a = 0, b = 0;  // pointer/moved: x, y; resized: w, h; button: number, down; key: vk, down;
                                // dropped: the slot of its files; wheel: delta
    bool held = false;          // key: down after this message (either side of a modifier)
    bool caps = false;          // key: Caps Lock as of this message
};
// Registers the window class once; false with `error` set when the desktop refuses.
bool register_window_class(std::string& error);
const wchar_t* window_class_name();
// Reports the facts taken so far (in order); true when any became input for the program.
bool report_facts();
// Set while the display itself moves, sizes or shows a native window: the messages
// that come back from that are no news.
void set_placing(bool placing);

// ---- pointer shapes (win32_cursor.cpp) --------------------------------------------------

// The arrow, a cursor-file image, or none (an invisible pointer over our windows).
// Shapes are cached, so showing one again creates nothing.
void show_cursor(const CursorImage* image, bool arrow);
// Sets the current shape: the answer to the pointer entering or moving in our client area.
void apply_cursor();

// ---- dialogs (win32_dialogs.cpp, win32_file_chooser.cpp) -------------------------------

// Texts given to and answered by these are the desktop's (UTF-8).
std::int32_t message_box(const std::string& text, const std::string& caption, std::uint32_t style);
bool open_file(const std::string& title, std::string& path, std::uint32_t& error);
bool choose_file(const FileRequest& request, std::string& path, std::uint32_t& error);
bool choose_font(LogFont& lf);
// A dialog took the pointer while a button was down and its release with it: each
// button the platform holds down that the desktop has up is let go for the program.
void dialog_ended();

// ---- the clipboard (win32_clipboard.cpp) -------------------------------------------------

// The library's 8-bit text as the desktop's Unicode text.
bool set_clipboard_text(const std::string& text);

}  // namespace diridodur::platform::win32
