/*
 * Holds the one display backend in use, a table of function pointers, and makes sure no entry in
 * it is null. The table starts with the fallbacks defined here, so platform code can call through
 * it before a display is installed. set_backend completes a copy of the given table and puts it in
 * place whole, and backend() and present_now() read that same table. File and font choosers fall
 * back to the system services instead of doing nothing.
 */
#include "diridodur/platform/display/backend.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/window/input_state.h"

namespace diridodur::platform {
namespace {

bool no_input(bool) { return false; }
bool no_input_within(std::uint32_t) { return false; }
// Returns at once, and the default clock below stands at 0, so a loop that waits for now_ms to
// advance needs a backend that sets it.
void no_sleep(std::uint32_t) {}
std::uint64_t no_time() { return 0; }
void no_screen(std::int32_t& w, std::int32_t& h) { w = h = 0; }
bool no_window_pointer(Hwnd, std::int32_t&, std::int32_t&) { return false; }
void no_cursor(const CursorImage*, bool) {}
std::int32_t no_box(const std::string&, const std::string&, std::uint32_t) { return 0; }
void no_window_change(Hwnd, WindowChange) {}
void exit_program(int code) { std::exit(code); }
std::string us_layout() { return "00000409"; }
void no_present() {}
bool no_clipboard(const std::string&) { return false; }
void no_program_window(std::int32_t, std::int32_t) {}
bool never() { return false; }
// Really sleeps, unlike no_sleep, so a loop polling a dialog program does not spin. The false
// answer means the dialog may stay up.
bool wait_alone(std::int32_t, std::uint32_t timeout_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
}
void nothing_let_go() {}
bool no_screen_read(std::int32_t, std::int32_t, Color*) { return false; }
bool system_font_chooser(LogFont& lf) { return system_services().choose_font(lf); }
bool system_file_chooser(const FileRequest& request, std::string& path, std::uint32_t& error) {
    return system_services().choose_file(request, path, error);
}
// Only the title is passed on; the rest of the request keeps its initial values.
bool system_open_chooser(const std::string& title, std::string& path, std::uint32_t& error) {
    FileRequest request;
    request.title = title;
    return system_services().choose_file(request, path, error);
}

struct BackendState {
    Backend current;
};
BackendState state;

// Replaces a null entry only; one that is already set, even to a default, stays as it is.
template <typename F>
void fill(F& entry, F fallback) {
    if (!entry) entry = fallback;
}

// Serves file requests through a backend's simpler open chooser, passing the title alone. A save
// request is answered false with error 0, which callers read as cancelled. The entry is looked up
// at the time of the call, so it is the installed backend's.
bool open_file_of_backend(const FileRequest& request, std::string& path, std::uint32_t& error) {
    error = 0;
    if (request.save) return false;
    return backend().open_file(request.title, path, error);
}

}  // namespace

Backend::Backend()
    : next_input(no_input),
      wait_input(no_input_within),
      sleep_ms(no_sleep),
      now_ms(no_time),
      screen_size(no_screen),
      pointer_position(recorded_pointer),
      window_pointer_position(no_window_pointer),
      warp_pointer(input_pointer_moved),
      show_cursor(no_cursor),
      message_box(no_box),
      choose_font(system_font_chooser),
      window_changed(no_window_change),
      end_program(exit_program),
      keyboard_layout_name(us_layout),
      open_file(system_open_chooser),
      choose_file(system_file_chooser),
      present_now(no_present),
      set_clipboard_text(no_clipboard),
      show_started_program(no_program_window),
      end_requested(never),
      wait_beside_dialog(wait_alone),
      dialog_ended(nothing_let_go),
      read_screen_around_pointer(no_screen_read) {}

// Works on a copy, so the caller's table keeps its null entries. The choice for choose_file looks
// at b, because c.open_file has been filled by then and is no longer null. It is also compared
// with the default, since a table built by Backend() already carries the system's open chooser and
// that does not count as the backend's own. With a null choose_file, a custom open_file selects
// open_file_of_backend; otherwise the system's chooser is used.
void set_backend(const Backend& b) {
    const Backend defaults;
    Backend c = b;
    fill(c.next_input, defaults.next_input);
    fill(c.wait_input, defaults.wait_input);
    fill(c.sleep_ms, defaults.sleep_ms);
    fill(c.now_ms, defaults.now_ms);
    fill(c.screen_size, defaults.screen_size);
    fill(c.pointer_position, defaults.pointer_position);
    fill(c.window_pointer_position, defaults.window_pointer_position);
    fill(c.warp_pointer, defaults.warp_pointer);
    fill(c.show_cursor, defaults.show_cursor);
    fill(c.message_box, defaults.message_box);
    fill(c.choose_font, defaults.choose_font);
    fill(c.window_changed, defaults.window_changed);
    fill(c.end_program, defaults.end_program);
    fill(c.keyboard_layout_name, defaults.keyboard_layout_name);
    fill(c.open_file, defaults.open_file);
    // A backend made before file requests existed has an open chooser alone.
    fill(c.choose_file, b.open_file && b.open_file != defaults.open_file ? open_file_of_backend : defaults.choose_file);
    fill(c.present_now, defaults.present_now);
    fill(c.set_clipboard_text, defaults.set_clipboard_text);
    fill(c.show_started_program, defaults.show_started_program);
    fill(c.end_requested, defaults.end_requested);
    fill(c.wait_beside_dialog, defaults.wait_beside_dialog);
    fill(c.dialog_ended, defaults.dialog_ended);
    fill(c.read_screen_around_pointer, defaults.read_screen_around_pointer);
    // Assigned only once every entry is filled, so no null pointer is ever installed.
    state.current = c;
}

// Refers to the live table, not a snapshot: a reference kept across set_backend shows the new
// entries.
const Backend& backend() { return state.current; }

void present_now() { state.current.present_now(); }

}  // namespace diridodur::platform
