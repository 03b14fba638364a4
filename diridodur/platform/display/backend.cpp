#include "diridodur/platform/display/backend.h"

#include <cstdlib>

#include "diridodur/platform/window/input_state.h"

namespace diridodur::platform {
namespace {

bool no_input(bool) { return false; }
bool no_input_within(std::uint32_t) { return false; }
void no_sleep(std::uint32_t) {}
std::uint64_t no_time() { return 0; }
void no_screen(std::int32_t& w, std::int32_t& h) { w = h = 0; }
bool no_window_pointer(Hwnd, std::int32_t&, std::int32_t&) { return false; }
void no_cursor(const CursorImage*, bool) {}
std::int32_t no_box(const std::string&, const std::string&, std::uint32_t) { return 0; }
bool no_font(LogFont&) { return false; }
void no_window_change(Hwnd, WindowChange) {}
void exit_program(int code) { std::exit(code); }
std::string us_layout() { return "00000409"; }
void no_present() {}
bool no_clipboard(const std::string&) { return false; }
void no_program_record(const std::vector<std::string>&, std::int32_t, std::int32_t) {}
void no_power_request(std::uint32_t) {}
bool no_console() { return false; }
bool no_chooser(const std::string&, std::string&, std::uint32_t& error) {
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
      choose_font(no_font),
      window_changed(no_window_change),
      end_program(exit_program),
      keyboard_layout_name(us_layout),
      open_file(no_chooser),
      choose_file(open_file_of_backend),
      present_now(no_present),
      set_clipboard_text(no_clipboard),
      program_started(no_program_record),
      exit_windows(no_power_request),
      free_console(no_console) {}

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
    fill(c.choose_file, defaults.choose_file);
    fill(c.present_now, defaults.present_now);
    fill(c.set_clipboard_text, defaults.set_clipboard_text);
    fill(c.program_started, defaults.program_started);
    fill(c.exit_windows, defaults.exit_windows);
    fill(c.free_console, defaults.free_console);
    state.current = c;
}

const Backend& backend() { return state.current; }

void present_now() { state.current.present_now(); }

}  // namespace diridodur::platform
