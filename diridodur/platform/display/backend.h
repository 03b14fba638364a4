#pragma once
// The seam between the platform and a display: headless (tests), SDL (X11), Wayland
// or the Windows display, each standing on the display core (display_core.h). A backend reports raw input (through
// window/desktop_input.h, which turns it into messages), owns time, and shows what the
// platform asks it to show: windows, pointer shapes, presents and the dialogs it has
// natively. What the system does whatever the display (processes, power, console, the
// dialogs other programs show) is the other seam, system/system_services.h. Texts a
// backend is given or answers are the desktop's (UTF-8); the platform converts them.
//
// Every entry has a default, so the platform calls them without checks and a backend
// sets only what it has.

#include <cstdint>
#include <string>

#include "diridodur/platform/codecs/cursor_file.h"
#include "diridodur/platform/raster/color.h"
#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/handles.h"

namespace diridodur::platform {

enum class WindowChange { created, destroyed, moved, shown, hidden, title, cursor, full_screen, resizable };

struct Backend {
    // Reports the user input that is due: everything that has happened by now (a burst
    // of several actions reaches the queue together). With `wait` it first waits until
    // something happens. False when nothing was reported.
    bool (*next_input)(bool wait);
    // As next_input(true), but gives up after `timeout_ms`; false on the time-out.
    bool (*wait_input)(std::uint32_t timeout_ms);
    void (*sleep_ms)(std::uint32_t ms);
    std::uint64_t (*now_ms)();
    void (*screen_size)(std::int32_t& w, std::int32_t& h);
    // Default: the position the input layer last recorded.
    void (*pointer_position)(std::int32_t& x, std::int32_t& y);
    // The pointer relative to the window's client area as the desktop has it now; false
    // when the display cannot say (the default): the screen position less the window's
    // recorded client origin stands in, which lags a move the display has not yet told.
    bool (*window_pointer_position)(Hwnd hwnd, std::int32_t& x, std::int32_t& y);
    void (*warp_pointer)(std::int32_t x, std::int32_t y);
    // nullptr image: no pointer shape over the window; `arrow`: the system arrow.
    void (*show_cursor)(const CursorImage* image, bool arrow);
    // The pressed button's id; 0 when no box could be shown (the default).
    std::int32_t (*message_box)(const std::string& text, const std::string& caption, std::uint32_t style);
    // True and `lf` filled when the user picked a font; false when cancelled. Default:
    // the system's font chooser (SystemServices::choose_font).
    bool (*choose_font)(LogFont& lf);
    void (*window_changed)(Hwnd hwnd, WindowChange change);
    // The program cannot get input any more (its windows are gone after a quit request).
    // Never returns; the default ends the process with the code.
    void (*end_program)(int exit_code);
    std::string (*keyboard_layout_name)();
    // The open-file chooser: true and `path` set when the user chose a file; false on
    // cancel (error 0) or failure (error set). Default: the system's chooser
    // (SystemServices::choose_file) with the title alone.
    bool (*open_file)(const std::string& title, std::string& path, std::uint32_t& error);
    // The chooser of a FileRequest, answering as open_file does (`path` in the desktop's
    // encoding). Default: for a backend that set open_file, an open request is that
    // chooser with the title alone and a save request is cancelled; otherwise the
    // system's chooser.
    bool (*choose_file)(const FileRequest& request, std::string& path, std::uint32_t& error);
    // Shows what was drawn right away instead of at the next wait for input, so that a
    // picture composed out of sight appears in one step. Default: nothing to show.
    void (*present_now)();
    // Puts a text (the library's 8-bit characters) on the desktop's clipboard; false when
    // there is no clipboard or it took nothing. Default: there is none.
    bool (*set_clipboard_text)(const std::string& text);
    // Program `pid`, started by this one, asked for its first window to be shown the
    // SW_* way; a display that can find that window applies it once it appears.
    // Default: the program shows itself its own way.
    void (*show_started_program)(std::int32_t pid, std::int32_t show);

    // For a dialog that another program shows (the system's choosers):
    // The program has been asked to end (a signal, the session): no new dialog is
    // shown. Default: never.
    bool (*end_requested)();
    // Called again and again while dialog program `pid` is up: makes its windows
    // dialogs of ours once they show (kept above the owner, given the keyboard), and
    // keeps our windows painted and answering for up to `timeout_ms`, input to them
    // dropped. True once the program has been asked to end: the dialog should go.
    // Default: waits `timeout_ms`, with nothing to keep alive.
    bool (*wait_beside_dialog)(std::int32_t pid, std::uint32_t timeout_ms);
    // The dialog has gone: a button it took the release of is let go for the program
    // too. Default: nothing to let go.
    void (*dialog_ended)();

    // The screen's own pixels (not the library's, on a high-density screen) in the
    // w x h rectangle centred on the pointer, row by row into `out` (w * h of them);
    // those off the screen are INVALID_COLOR. False when the display cannot read the
    // screen (the default).
    bool (*read_screen_around_pointer)(std::int32_t w, std::int32_t h, Color* out);

    // All entries at their defaults.
    Backend();
};

// Entries left nullptr get their defaults.
void set_backend(const Backend& backend);
const Backend& backend();

// Asks the backend to show the windows' pixels now (see Backend::present_now).
void present_now();

}  // namespace diridodur::platform
