#pragma once
// The seam between the platform and a display: headless (tests) or SDL (desktop).
// A backend turns user input into input state and messages, owns time, and shows
// what the platform asks it to show.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cursor_file.h"
#include "platform/font.h"
#include "platform/handles.h"

namespace platform {

enum class WindowChange { created, destroyed, moved, shown, hidden, title, cursor };

struct Backend {
    // Delivers user input that is due: at most one user action. With `wait` it waits
    // until one arrives. Returns false when nothing was delivered.
    bool (*next_input)(bool wait) = nullptr;
    void (*sleep_ms)(std::uint32_t ms) = nullptr;
    std::uint64_t (*now_ms)() = nullptr;
    void (*screen_size)(std::int32_t& w, std::int32_t& h) = nullptr;
    void (*pointer_position)(std::int32_t& x, std::int32_t& y) = nullptr;
    void (*warp_pointer)(std::int32_t x, std::int32_t y) = nullptr;
    // nullptr image: no pointer shape over the window; `arrow`: the system arrow.
    void (*show_cursor)(const CursorImage* image, bool arrow) = nullptr;
    std::int32_t (*message_box)(const std::string& text, const std::string& caption,
                                std::uint32_t style) = nullptr;
    // True and `lf` filled when the user picked a font; false when cancelled.
    bool (*choose_font)(LogFont& lf) = nullptr;
    void (*window_changed)(Hwnd hwnd, WindowChange change) = nullptr;
    // The program cannot get input any more (its windows are gone after a quit request).
    void (*end_program)(int exit_code) = nullptr;  // never returns
    std::string (*keyboard_layout_name)() = nullptr;
    // The open-file chooser: true and `path` set when the user chose a file; false on
    // cancel (error 0) or failure (error set). nullptr: every chooser is cancelled.
    bool (*open_file)(const std::string& title, std::string& path, std::uint32_t& error) = nullptr;
    // Shows what was drawn right away instead of at the next wait for input, so that a
    // picture composed out of sight appears in one step. nullptr: nothing to show.
    void (*present_now)() = nullptr;
    // Puts a text (the library's 8-bit characters) on the desktop's clipboard; false when
    // there is no clipboard or it took nothing. By default there is none.
    bool (*set_clipboard_text)(const std::string& text) = [](const std::string&) { return false; };
    // A program was started (pid > 0) or could not be (pid 0), with the show command
    // asked for its window. nullptr: nothing is recorded or applied.
    void (*program_started)(const std::vector<std::string>& argv, std::int32_t show, std::int32_t pid) = nullptr;
    // Asks the session to shut down or restart the computer (EWX_* flags). nullptr:
    // nothing is asked of the machine.
    void (*exit_windows)(std::uint32_t flags) = nullptr;
    // Gives up the process's terminal; false when it had none. nullptr: it has none.
    bool (*free_console)() = nullptr;
};

void set_backend(const Backend& backend);
const Backend& backend();

// Asks the backend to show the windows' pixels now (see Backend::present_now).
void present_now();

}  // namespace platform
