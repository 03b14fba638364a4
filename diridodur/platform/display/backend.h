#pragma once
// The seam between the platform and a display: headless (tests) or SDL (desktop).
// A backend reports raw input (through platform/desktop_input.h, which turns it into
// messages), owns time, and shows what the platform asks it to show. Texts it is
// given or answers are the desktop's (UTF-8); the platform converts them.
//
// Every entry has a do-nothing default, so the platform calls them without checks and
// a backend sets only what it has.

#include <cstdint>
#include <string>
#include <vector>

#include "diridodur/platform/codecs/cursor_file.h"
#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/handles.h"

namespace diridodur::platform {

enum class WindowChange { created, destroyed, moved, shown, hidden, title, cursor };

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
    // True and `lf` filled when the user picked a font; false when cancelled.
    bool (*choose_font)(LogFont& lf);
    void (*window_changed)(Hwnd hwnd, WindowChange change);
    // The program cannot get input any more (its windows are gone after a quit request).
    // Never returns; the default ends the process with the code.
    void (*end_program)(int exit_code);
    std::string (*keyboard_layout_name)();
    // The open-file chooser: true and `path` set when the user chose a file; false on
    // cancel (error 0) or failure (error set). Default: every chooser is cancelled.
    bool (*open_file)(const std::string& title, std::string& path, std::uint32_t& error);
    // The chooser of a FileRequest, answering as open_file does (`path` in the desktop's
    // encoding). Default: an open request is open_file's chooser with the title alone;
    // a save request is cancelled.
    bool (*choose_file)(const FileRequest& request, std::string& path, std::uint32_t& error);
    // Shows what was drawn right away instead of at the next wait for input, so that a
    // picture composed out of sight appears in one step. Default: nothing to show.
    void (*present_now)();
    // Puts a text (the library's 8-bit characters) on the desktop's clipboard; false when
    // there is no clipboard or it took nothing. Default: there is none.
    bool (*set_clipboard_text)(const std::string& text);
    // A program was started (pid > 0) or could not be (pid 0), with the show command
    // asked for its window. Default: nothing is recorded or applied.
    void (*program_started)(const std::vector<std::string>& argv, std::int32_t show, std::int32_t pid);
    // Asks the session to shut down or restart the computer (EWX_* flags). Default:
    // nothing is asked of the machine.
    void (*exit_windows)(std::uint32_t flags);
    // Gives up the process's terminal; false when it had none. Default: it has none.
    bool (*free_console)();

    // All entries at their defaults.
    Backend();
};

// Entries left nullptr get their defaults.
void set_backend(const Backend& backend);
const Backend& backend();

// Asks the backend to show the windows' pixels now (see Backend::present_now).
void present_now();

}  // namespace diridodur::platform
