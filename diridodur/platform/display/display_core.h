#pragma once
// What every display does the same way, whatever its system: the table of the native
// windows that show the library's windows, which of their rows changed, when to
// present them, the frame log, and the translation of window changes into native
// calls. A display supplies the native operations below and installs itself through
// install_display; it then keeps only what is native to its system.
//
// Presents: whenever the program waits or polls for input or sleeps and rows were drawn
// since the last present, those rows alone; a window shown (again), resized or exposed
// whole.

#include <cstdint>
#include <string>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/raster/changed_rows.h"
#include "diridodur/platform/handles.h"

namespace diridodur::platform {

// A display's own handle of a window (an SDL_Window*, a Windows HWND); nullptr for none.
using NativeWindow = void*;

// With take_input: wait as long as it takes.
inline constexpr std::uint32_t WAIT_WITHOUT_LIMIT = 0xFFFFFFFFu;

// The native operations of a display. Entries left nullptr do nothing (the windows'),
// or are the platform's defaults (see Backend).
struct DisplayOps {
    // ---- windows: the library's window `hwnd` exists with its place, size, style and title.
    // The native window that shows it (still hidden); nullptr when none could be made.
    NativeWindow (*create_window)(Hwnd hwnd) = nullptr;
    void (*destroy_window)(Hwnd hwnd, NativeWindow native) = nullptr;
    // The program moved or resized the window.
    void (*place_window)(Hwnd hwnd, NativeWindow native) = nullptr;
    void (*show_window)(Hwnd hwnd, NativeWindow native, bool show) = nullptr;
    void (*retitle_window)(Hwnd hwnd, NativeWindow native) = nullptr;
    // Puts these rows of the framebuffer on the screen; `whole` when they are all of them
    // and everything beyond the framebuffer should be cleared too.
    void (*show_rows)(Hwnd hwnd, NativeWindow native, const Bitmap& fb, const ChangedRows& rows, bool whole) = nullptr;
    // True when show_rows may only keep the rows for later (a window the compositor has
    // not yet configured, a frame still on screen): the display then calls frame_shown
    // itself whenever a frame really goes to the screen.
    bool shows_later = false;

    // ---- input and time
    // Reports the input that has arrived (see Backend::next_input); with `wait` first
    // waits up to `timeout_ms` (WAIT_WITHOUT_LIMIT: for ever) for something to happen.
    // True when anything became input for the program.
    bool (*take_input)(bool wait, std::uint32_t timeout_ms) = nullptr;
    void (*sleep_ms)(std::uint32_t ms) = nullptr;
    std::uint64_t (*now_ms)() = nullptr;
    // Never returns; after the last present. Default: the process ends with the code.
    void (*end_program)(int exit_code) = nullptr;
    // For the frame log: the wall-clock time and the CPU time the process has used, in
    // nanoseconds. nullptr: no frame log.
    void (*frame_clock)(std::int64_t& wall_ns, std::int64_t& cpu_ns) = nullptr;

    // ---- the rest, as Backend has them
    void (*screen_size)(std::int32_t& w, std::int32_t& h) = nullptr;
    void (*pointer_position)(std::int32_t& x, std::int32_t& y) = nullptr;
    bool (*window_pointer_position)(Hwnd hwnd, std::int32_t& x, std::int32_t& y) = nullptr;
    void (*warp_pointer)(std::int32_t x, std::int32_t y) = nullptr;
    void (*show_cursor)(const CursorImage* image, bool arrow) = nullptr;
    std::string (*keyboard_layout_name)() = nullptr;
    std::int32_t (*message_box)(const std::string& text, const std::string& caption, std::uint32_t style) = nullptr;
    bool (*choose_font)(LogFont& lf) = nullptr;
    bool (*open_file)(const std::string& title, std::string& path, std::uint32_t& error) = nullptr;
    bool (*choose_file)(const FileRequest& request, std::string& path, std::uint32_t& error) = nullptr;

    // ---- full screen, resizing, and the screen's own pixels
    // Asks the desktop to show the window over the whole screen or as before
    // (window_full_screen); the window's place is the core's, through place_window.
    void (*set_full_screen)(Hwnd hwnd, NativeWindow native, bool on) = nullptr;
    // Lets the desktop resize the window, or not (window_resizable).
    void (*set_resizable)(Hwnd hwnd, NativeWindow native, bool on) = nullptr;
    // One read of the pixels around the pointer, for a picker that looks beyond the
    // program's windows; as Backend has it.
    bool (*read_screen_around_pointer)(std::int32_t w, std::int32_t h, Color* out) = nullptr;
};

// Forgets every native window and makes the display the platform's backend: the
// entries of `ops`, the core's own for input, time, windows and presents, and those of
// `services` (the system's, which the display provides for now) for the rest.
void install_display(const DisplayOps& ops, const Backend& services);

// The native window of a library window, and back; nullptr / 0 for none.
NativeWindow native_window(Hwnd hwnd);
Hwnd window_of_native(NativeWindow native);
// The native window of the lowest-numbered library window that has one.
NativeWindow any_native_window();

// Presents every window's changed rows now (the display's loops call it between events).
void present_changed();
// A frame went to the screen now (for a display that shows later; the frame log).
void frame_shown();
// Presents the whole window now: it was uncovered.
void present_exposed(Hwnd hwnd);

// While true, window changes come from the display itself (it follows what the user or
// the desktop did), so they are not sent back to it.
void set_following_native(bool following);

}  // namespace diridodur::platform
