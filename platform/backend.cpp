/*
 * Holds the one table of functions through which the platform reaches its display. Until
 * set_backend is called, backend() returns a table of fallbacks under which no input arrives,
 * sleeping returns at once and the clock stays at 0. set_backend replaces the table as a whole, so
 * entries from an earlier backend do not linger.
 */
#include "platform/backend.h"

#include <cstdlib>

#include "platform/input_state.h"

namespace platform {
namespace {

bool no_input(bool) { return false; }
bool no_input_within(std::uint32_t) { return false; }
void no_sleep(std::uint32_t) {}
std::uint64_t no_time() { return 0; }
void no_screen(std::int32_t& w, std::int32_t& h) { w = h = 0; }
void no_cursor(const CursorImage*, bool) {}
std::int32_t no_box(const std::string&, const std::string&, std::uint32_t) { return 0; }
bool no_font(LogFont&) { return false; }
void no_window_change(Hwnd, WindowChange) {}
void exit_program(int code) { std::exit(code); }
std::string us_layout() { return "00000409"; }
bool no_chooser(const std::string&, std::string&, std::uint32_t& error) {
    // False with error 0 reads as a cancelled chooser, not a failed one.
    error = 0;
    return false;
}

struct BackendState {
    Backend current;
};
BackendState state;

template <typename F>
void fill(F& entry, F fallback) {
    if (!entry) entry = fallback;
}

}  // namespace

Backend::Backend()
    : next_input(no_input),
      wait_input(no_input_within),
      sleep_ms(no_sleep),
      now_ms(no_time),
      screen_size(no_screen),
      pointer_position(recorded_pointer),
      warp_pointer(input_pointer_moved),
      show_cursor(no_cursor),
      message_box(no_box),
      choose_font(no_font),
      window_changed(no_window_change),
      end_program(exit_program),
      keyboard_layout_name(us_layout),
      open_file(no_chooser) {}

void set_backend(const Backend& b) {
    const Backend defaults;
    Backend c = b;
    // Only the entries listed here are made non-null; optional ones, such as present_now and
    // free_console, pass through as given, because null has a meaning of its own there.
    fill(c.next_input, defaults.next_input);
    fill(c.wait_input, defaults.wait_input);
    fill(c.sleep_ms, defaults.sleep_ms);
    fill(c.now_ms, defaults.now_ms);
    fill(c.screen_size, defaults.screen_size);
    fill(c.pointer_position, defaults.pointer_position);
    fill(c.warp_pointer, defaults.warp_pointer);
    fill(c.show_cursor, defaults.show_cursor);
    fill(c.message_box, defaults.message_box);
    fill(c.choose_font, defaults.choose_font);
    fill(c.window_changed, defaults.window_changed);
    fill(c.end_program, defaults.end_program);
    fill(c.keyboard_layout_name, defaults.keyboard_layout_name);
    fill(c.open_file, defaults.open_file);
    state.current = c;
}

// The reference stays valid across set_backend, which assigns into the same object; entries read
// through it then change.
const Backend& backend() { return state.current; }

}  // namespace platform
