// The Wayland display: the library's windows as xdg-shell toplevels drawn in shared
// memory, input from the seat, the clipboard from the data device. Chosen on a Wayland
// session; SDL stays the display on X11.

#include "diridodur/platform/display/wayland/wayland_display.h"

#include <time.h>

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/display_scale_choice.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"
#include "diridodur/platform/system/freedesktop/zenity_message_box.h"
#include "diridodur/platform/system/posix/end_signals.h"
#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/input_state.h"

namespace diridodur::platform::wayland {
namespace {

struct Shown {
    // What each window showed at its last present, to find the rows that changed.
    std::array<std::vector<std::uint32_t>, MAX_WINDOWS + 1> pixels{};
};
Shown shown;

// Marks the rows of the window that differ from what it last showed.
void note_changed_rows(Hwnd hwnd) {
    Toplevel& t = state().windows[hwnd];
    const Bitmap* fb = window_framebuffer(hwnd);
    if (!fb || !t.surface) return;
    std::vector<std::uint32_t>& old = shown.pixels[hwnd];
    const std::size_t w = static_cast<std::size_t>(fb->width);
    if (old.size() != fb->pixels.size()) {
        old = fb->pixels;
        t.changed = true;
        t.changed_top = 0;
        t.changed_bottom = fb->height;
        return;
    }
    std::int32_t top = fb->height, bottom = 0;
    for (std::int32_t y = 0; y < fb->height; ++y) {
        const auto row = fb->pixels.begin() + static_cast<std::ptrdiff_t>(y * w);
        if (std::equal(row, row + static_cast<std::ptrdiff_t>(w), old.begin() + static_cast<std::ptrdiff_t>(y * w)))
            continue;
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (top >= bottom) return;
    std::copy(fb->pixels.begin() + static_cast<std::ptrdiff_t>(top * w),
              fb->pixels.begin() + static_cast<std::ptrdiff_t>(bottom * w),
              old.begin() + static_cast<std::ptrdiff_t>(top * w));
    t.changed = true;
    t.changed_top = std::min(t.changed_top, top);
    t.changed_bottom = std::max(t.changed_bottom, bottom);
}

void present_changed() {
    if (!take_window_pixels_changed()) return;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h) {
        if (!state().windows[h].surface) continue;
        note_changed_rows(h);
        present_toplevel(h, false);
    }
}

std::uint64_t now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000000u;
}

// Dispatches what arrived within `timeout_ms` (-1: until something does), key repeats
// included; true when any of it became user input.
bool pump(int timeout_ms) {
    WaylandState& s = state();
    s.input_reported = false;
    const int repeat_in = repeat_keys();
    if (s.input_reported) return true;
    int wait = timeout_ms;
    if (repeat_in >= 0 && (wait < 0 || repeat_in < wait)) wait = repeat_in;
    if (!dispatch_events(wait)) connection_lost();
    if (!s.input_reported) repeat_keys();
    return s.input_reported;
}

bool next_input(bool wait) {
    present_changed();
    if (!wait) return pump(0);
    for (;;) {
        if (pump(-1)) return true;
        present_changed();
    }
}

bool wait_input(std::uint32_t timeout_ms) {
    present_changed();
    const std::uint64_t end = now() + timeout_ms;
    for (;;) {
        const std::uint64_t t = now();
        if (t >= end) return false;
        if (pump(static_cast<int>(end - t))) return true;
        present_changed();
    }
}

// The compositor's events wait meanwhile, as on the other displays; frames are still
// answered so that what was drawn before the sleep is shown.
void sleep(std::uint32_t ms) {
    present_changed();
    wl_display_flush(state().display);
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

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

void window_changed(Hwnd hwnd, WindowChange change) {
    switch (change) {
        case WindowChange::shown: create_toplevel(hwnd); break;
        case WindowChange::hidden:
        case WindowChange::destroyed:
            destroy_toplevel(hwnd);
            shown.pixels[hwnd].clear();
            break;
        case WindowChange::title: set_toplevel_title(hwnd); break;
        default: break;  // a client does not place its windows on Wayland
    }
}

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

[[noreturn]] void end_program(int code) {
    present_changed();
    if (state().display) wl_display_flush(state().display);
    std::exit(code);
}

}  // namespace

bool install(std::string& error) {
    std::string why;
    if (!connect_display(why)) {
        error = std::string(program_invocation_short_name) + ": no display found (" + why + ")";
        return false;
    }
    shown = Shown{};
    ScaleFacts facts;
    facts.own_setting = std::getenv("DIRIDODUR_SCALE");
    facts.output_scale = state().scale;
    std::string complaint;
    state().pixels = choose_display_scale(facts, complaint);
    if (!complaint.empty()) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, complaint.c_str());
    // A program stuck where its loop cannot see the request still ends.
    posix::backstop_end_signals();
    Backend b;
    b.next_input = next_input;
    b.wait_input = wait_input;
    b.sleep_ms = sleep;
    b.now_ms = now;
    b.screen_size = screen_size;
    b.window_pointer_position = window_pointer_position;
    b.show_cursor = show_cursor;
    b.set_clipboard_text = set_clipboard_text;
    b.present_now = present_changed;
    b.window_changed = window_changed;
    b.end_program = end_program;
    b.message_box = message_box;
    // The choosers are the system's (zenity, yad): the entries' defaults.
    b.end_requested = end_requested;
    b.wait_beside_dialog = wait_beside_dialog;
    set_backend(b);
    install_system_services();
    return true;
}

}  // namespace diridodur::platform::wayland
