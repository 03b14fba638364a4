// The Wayland display: the library's windows as xdg-shell toplevels drawn in shared
// memory, input from the seat, the clipboard from the data device, the native part of
// a display below the display core. Chosen on a Wayland session; SDL stays the display
// on X11.

#include "diridodur/platform/display/wayland/wayland_display.h"

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>

#include "diridodur/platform/display/display_core.h"
#include "diridodur/platform/display/display_scale_choice.h"
#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"
#include "diridodur/platform/system/freedesktop/zenity_message_box.h"
#include "diridodur/platform/system/posix/clocks.h"
#include "diridodur/platform/system/posix/end_signals.h"
#include "diridodur/platform/system/system_services.h"

namespace diridodur::platform::wayland {
namespace {

// ---- windows --------------------------------------------------------------------------

// A window's toplevel exists while it is shown: a Wayland surface is on screen once it
// has a buffer, and comes off it only without one.
NativeWindow create(Hwnd hwnd) { return &state().windows[hwnd]; }
void destroy(Hwnd hwnd, NativeWindow) { destroy_toplevel(hwnd); }
void show(Hwnd hwnd, NativeWindow, bool shown) {
    if (shown) create_toplevel(hwnd);
    else destroy_toplevel(hwnd);
}
void retitle(Hwnd hwnd, NativeWindow) { set_toplevel_title(hwnd); }

// The rows wait for the compositor where it is not ready for them (no configure yet, a
// frame not yet shown, both buffers still read).
void show_rows(Hwnd hwnd, NativeWindow, const Bitmap& fb, const ChangedRows& rows, bool) {
    Toplevel& t = state().windows[hwnd];
    for (int i = 0; i < rows.count; ++i) {
        const RowBand& band = rows.bands[static_cast<std::size_t>(i)];
        add_rows(t.pending, band.first, band.end, fb.height);
    }
    present_toplevel(hwnd);
}

// ---- input and time ---------------------------------------------------------------------

// Dispatches what the compositor sent within the time given, key repeats included;
// true when any of it became user input.
bool take_input(bool wait, std::uint32_t timeout_ms) {
    WaylandState& s = state();
    const std::uint64_t end = posix::monotonic_ms() + (wait && timeout_ms != WAIT_WITHOUT_LIMIT ? timeout_ms : 0);
    for (;;) {
        s.input_reported = false;
        const int repeat_in = repeat_keys();
        if (s.input_reported) return true;
        const std::uint64_t now = posix::monotonic_ms();
        int wait_ms = !wait ? 0 : timeout_ms == WAIT_WITHOUT_LIMIT ? -1 : now >= end ? 0 : static_cast<int>(end - now);
        if (repeat_in >= 0 && (wait_ms < 0 || repeat_in < wait_ms)) wait_ms = repeat_in;
        if (!dispatch_events(wait_ms)) connection_lost();
        if (s.input_reported) return true;
        // A key's repeat came due: look again; otherwise the wait is over.
        if (!wait || repeat_in < 0 || (timeout_ms != WAIT_WITHOUT_LIMIT && posix::monotonic_ms() >= end)) return false;
    }
}

// Input waits meanwhile, as on the other displays; the windows' drawing goes on, so
// that a frame held for the compositor's configure or frame callback is shown when it
// comes rather than after the sleep.
void sleep(std::uint32_t ms) {
    const std::uint64_t end = posix::monotonic_ms() + ms;
    for (std::uint64_t now = posix::monotonic_ms(); now < end; now = posix::monotonic_ms())
        if (!dispatch_drawing(static_cast<int>(end - now))) connection_lost();
}

void end_program(int code) {
    if (state().display) wl_display_flush(state().display);
    std::exit(code);
}

// ---- the screen and the pointer -----------------------------------------------------------

// The screen is the output, in the library's pixels.
void screen_size(std::int32_t& w, std::int32_t& h) {
    const WaylandState& s = state();
    w = s.output_width / s.pixels;
    h = s.output_height / s.pixels;
    if (w < 1 || h < 1) {
        w = 1024;
        h = 768;
    }
}

// Known while the pointer is over the window: the compositor tells where in it.
bool window_pointer_position(Hwnd hwnd, std::int32_t& x, std::int32_t& y) {
    const WaylandState& s = state();
    if (hwnd == 0 || s.pointer_window != hwnd) return false;
    x = s.pointer_x;
    y = s.pointer_y;
    return true;
}

// ---- dialogs ------------------------------------------------------------------------------

bool end_requested() { return state().end_requested; }

// Our windows stay painted and answer the compositor while another program's dialog
// is up; input to them is dropped.
bool wait_beside_dialog(std::int32_t, std::uint32_t timeout_ms) {
    WaylandState& s = state();
    present_changed();
    s.beside_dialog = true;
    if (!dispatch_events(static_cast<int>(timeout_ms))) connection_lost();
    s.beside_dialog = false;
    present_changed();
    return s.end_requested;
}

// The message box is zenity's (a Wayland client itself); without zenity, or once the
// program is asked to end, no box is shown (0).
std::int32_t message_box(const std::string& text, const std::string& caption, std::uint32_t style) {
    if (state().end_requested) return 0;
    std::string output;
    int exit_code = -1;
    const freedesktop::DialogRun run = freedesktop::run_dialog_program(
        freedesktop::zenity_box_arguments(text, caption, style), output, exit_code);
    if (run != freedesktop::DialogRun::ended || exit_code > 1) return 0;
    return freedesktop::zenity_box_answer(style, exit_code, output);
}

// Wayland lets no client place its windows or move the pointer: a window placed keeps
// only its new size, and warp_pointer is left out.
void place(Hwnd hwnd, NativeWindow) { fix_toplevel_bounds(hwnd); }

void set_full_screen(Hwnd hwnd, NativeWindow, bool on) { set_toplevel_full_screen(hwnd, on); }

const DisplayOps OPS{
    .create_window = create, .destroy_window = destroy, .place_window = place, .show_window = show, .retitle_window = retitle,
    .show_rows = show_rows, .shows_later = true, .take_input = take_input, .sleep_ms = sleep, .now_ms = posix::monotonic_ms,
    .end_program = end_program, .frame_clock = posix::frame_clock, .screen_size = screen_size,
    .window_pointer_position = window_pointer_position, .show_cursor = show_cursor, .message_box = message_box,
    .set_full_screen = set_full_screen};

}  // namespace

bool install(std::string& error) {
    std::string why;
    if (!connect_display(why)) {
        error = std::string(program_invocation_short_name) + ": no display found (" + why + ")";
        return false;
    }
    ScaleFacts facts;
    facts.own_setting = std::getenv("DIRIDODUR_SCALE");
    facts.output_scale = state().scale;
    std::string complaint;
    state().pixels = choose_display_scale(facts, complaint);
    if (!complaint.empty()) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, complaint.c_str());
    // A program stuck where its loop cannot see the request still ends.
    posix::backstop_end_signals();
    // The system's services, and what the display does for them: its clipboard and the
    // wait beside a dialog program; the choosers are the system's (zenity, yad).
    Backend services;
    services.set_clipboard_text = set_clipboard_text;
    services.end_requested = end_requested;
    services.wait_beside_dialog = wait_beside_dialog;
    install_display(OPS, services);
    install_system_services();
    return true;
}

}  // namespace diridodur::platform::wayland
