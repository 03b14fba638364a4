#pragma once
// What the files of the SDL backend share among themselves.

#include "diridodur/platform/display/sdl/sdl_library.h"

#include <cstdint>
#include <string>
#include <vector>

#include "diridodur/platform/codecs/cursor_file.h"
#include "diridodur/platform/raster/color.h"

namespace diridodur::platform::sdl {

// Pointer shapes: the arrow, a cursor-file image, or none (an invisible pointer over
// our windows only). Shapes are cached, so showing one again creates nothing.
void show_cursor(const CursorImage* image, bool arrow);

// Texts given to and answered by these are the desktop's (UTF-8).
std::int32_t message_box(const std::string& text, const std::string& caption, std::uint32_t style);

// The desktop's clipboard; the text is converted to UTF-8 on the way.
bool set_clipboard_text(const std::string& text);

// A started program's show command, applied to its first window when that appears;
// apply_program_shows looks for such windows and is called whenever the program
// waits, polls or sleeps. `any` is any SDL window, to reach the display connection.
void show_started_program(std::int32_t pid, std::int32_t show);
void apply_program_shows(SDL_Window* any);
// Forgets every watched program.
void reset_program_windows();

// Loads Xlib beside SDL where the display was built for X11 (true where it was not).
bool open_x11();

// Questions for the X server behind SDL, answered exactly rather than from SDL's
// cached state. Each is false (or empty) when SDL does not run on X11; `any` is any
// SDL window, used to reach the display connection.
bool x11_pointer(SDL_Window* any, std::int32_t& x, std::int32_t& y);
// The pointer relative to the window itself, asked of the X server now: right even
// while a move of the window is still on its way to us.
bool x11_window_pointer(SDL_Window* window, std::int32_t& x, std::int32_t& y);
// The screen's pixels in the w x h rectangle centred on the pointer (the root
// window's, in the screen's own pixels), as Backend::read_screen_around_pointer.
bool x11_read_screen(SDL_Window* any, std::int32_t w, std::int32_t h, Color* out);
// Makes the top-level windows of process `pid` transient for `owner` (WM_TRANSIENT_FOR),
// as a dialog of its own would be; true once the process has shown one.
bool x11_tie_windows_of(int pid, SDL_Window* owner);
// Without a window manager nothing gives a new dialog the keyboard, and keys go where
// the pointer is: the first shown window transient for `owner` gets the input focus.
// True once it has it, or when a window manager is there to give it.
bool x11_focus_dialog_of(SDL_Window* owner);
bool x11_caps_lock(SDL_Window* any, bool& on);
// Eight hex digits naming the active X keyboard layout, empty when unknown.
std::string x11_layout_name(SDL_Window* any);

// A window that another program destroyed (rather than asking it to close) must not
// end the program through an X error. x11_watch records each new window for that;
// x11_destroyed tells whether an event is the news that `window` was destroyed.
void x11_watch(SDL_Window* window);
bool x11_destroyed(const SDL_Event& e, SDL_Window* window);
// Whether the X server no longer has the window (another program destroyed it). SDL
// waits without end for a hidden window's unmap notice, which such a window never
// sends under a reparenting window manager; it must not be hidden or destroyed then.
bool x11_window_gone(SDL_Window* window);
// Takes the window off the screen at once. SDL destroys a window by first hiding it
// and waiting for the window manager to confirm, which under a busy reparenting
// window manager held a program that was ending for a second or more.
void x11_unmap(SDL_Window* window);
// A dialog that grabs the pointer while a button is down takes that button's release
// with it; SDL would then think the button held and drop the next press on its window
// as no change. Each button SDL holds down that the X server has up is released by an
// event sent to the window, which SDL reads as any other.
void x11_release_taken_buttons(SDL_Window* window);

// While a dialog is up (a message box, a chooser): waits up to `timeout_ms` for
// events and handles them as a desktop does under a modal dialog: our windows are
// repainted when uncovered and answer the window manager, input to them is dropped.
// True once the program has been asked to end (a signal, the session, its window
// destroyed from outside): the dialog should go and the program's loop see the close.
bool pump_during_dialog(std::uint32_t timeout_ms);
// Ends a pump_during_dialog wait early; any thread may call it.
void wake_dialog_pump();
// Called when a dialog has gone: a button let go while the dialog held the pointer is
// let go for the program too.
void dialog_ended();
// The program has been asked to end: no new dialog is shown.
bool end_requested();
// While another program's dialog (process `pid`) is up: its windows are made dialogs
// of ours once they show, and pump_during_dialog keeps ours alive (Backend's
// wait_beside_dialog).
bool wait_beside_dialog(std::int32_t pid, std::uint32_t timeout_ms);

// The window a dialog belongs to: the active one, else any; nullptr for none. The
// desktop keeps a dialog over it and raises the two together.
SDL_Window* dialog_owner();
// The message box's processes, taken down at once: the program ends without a chance
// to ask them (its display connection was killed), and none may outlive it.
void end_message_box_now();

// Each library pixel is shown as an N x N block on the screen; this is N.
int display_scale_pixels();

}  // namespace diridodur::platform::sdl
