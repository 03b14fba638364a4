/*
 * Keeps a slot for each library window with the native window that shows it, and stands between
 * the library and a display's native operations. install_display comes first: it clears the shared
 * state and gives the platform a backend built from the functions here. Window changes then arrive
 * in window_changed and become native calls. Polling, waiting, sleeping and ending the program go
 * through present_changed before anything else, so rows already drawn reach the screen before the
 * program pauses.
 */
#include "diridodur/platform/display/display_core.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform {
namespace {

struct Slot {
    NativeWindow native = nullptr;
    // The framebuffer's size at the last present: a new size is presented whole.
    std::int32_t width = 0, height = 0;
    // Present the whole window next time (it was shown).
    bool whole = false;
};

struct CoreState {
    DisplayOps ops{};
    // One entry more than MAX_WINDOWS, because handles from 1 to MAX_WINDOWS index the array
    // directly.
    std::array<Slot, MAX_WINDOWS + 1> slots{};  // by window handle, slot 0 unused
    bool following_native = false;
    // The frame log: -1 not yet read, 0 none, 1 the first frame, 2 every frame.
    int frame_log = -1;
    bool frame_logged = false;
};
CoreState core;

// The range check for handles from outside; present skips it and indexes the slots itself, so its
// callers must pass a valid handle.
Slot* slot_of(Hwnd hwnd) { return hwnd > 0 && hwnd <= MAX_WINDOWS ? &core.slots[hwnd] : nullptr; }

// With DIRIDODUR_FRAME_LOG set, the first present is reported on stderr as
// "first frame <wall-clock ns> <CPU ns used so far>", for start-up measurements; with
// it set to "all", every later present as "frame <wall-clock ns> <CPU ns>" too.
void log_frame() {
    if (!core.ops.frame_clock) return;
    // The variable is read once, at the first frame, and the answer kept until install_display
    // resets the state.
    if (core.frame_log < 0) {
        const char* v = std::getenv("DIRIDODUR_FRAME_LOG");
        core.frame_log = !v ? 0 : std::string(v) == "all" ? 2 : 1;
    }
    if (core.frame_log == 0 || (core.frame_logged && core.frame_log == 1)) return;
    std::int64_t wall = 0, cpu = 0;
    core.ops.frame_clock(wall, cpu);
    std::fprintf(stderr, "%s %lld %lld\n", core.frame_logged ? "frame" : "first frame", static_cast<long long>(wall),
                 static_cast<long long>(cpu));
    std::fflush(stderr);
    core.frame_logged = true;
}

// Shows the window's changed rows (all of them with `whole`); the rows drawn since
// the last present are taken in any case, so that a hidden window's are not shown late.
void present(Hwnd hwnd, bool whole) {
    // Taken before the early return below: rows drawn in a hidden window are used up here, and its
    // next showing is whole anyway.
    const ChangedRows changed = take_window_changed_rows(hwnd);
    Slot& s = core.slots[hwnd];
    const Bitmap* fb = window_framebuffer(hwnd);
    if (!s.native || !fb || !is_visible(hwnd) || fb->width < 1 || fb->height < 1) return;
    // A fresh slot has size 0 x 0, so a window's first present differs in size and is whole
    // without a flag.
    whole = whole || s.whole || fb->width != s.width || fb->height != s.height;
    if (!whole && changed.count == 0) return;
    // Reached only when something is presented, so a pending whole present survives calls made
    // while the window is hidden or has no framebuffer.
    s.whole = false;
    s.width = fb->width;
    s.height = fb->height;
    if (core.ops.show_rows) core.ops.show_rows(hwnd, s.native, *fb, whole ? all_rows(fb->height) : changed, whole);
    // A display that shows later reports its frames through frame_shown; logging here as well
    // would count a frame before it is on screen.
    if (!core.ops.shows_later) log_frame();
}

void create(Hwnd hwnd) {
    Slot* s = slot_of(hwnd);
    if (!s || !core.ops.create_window) return;
    *s = Slot{};
    s->native = core.ops.create_window(hwnd);
}

void window_changed(Hwnd hwnd, WindowChange change) {
    if (change == WindowChange::created) {
        create(hwnd);
        return;
    }
    Slot* s = slot_of(hwnd);
    if (!s || !s->native) return;
    // False while the display reports what the user or desktop did. Place, visibility and full
    // screen are then not sent back; the resizable and title changes are sent regardless.
    const bool ours = !core.following_native;
    switch (change) {
        case WindowChange::destroyed: {
            // The handle is saved and the slot emptied before the native call, so a lookup made
            // during the destruction no longer finds the window.
            const NativeWindow native = s->native;
            *s = Slot{};
            if (core.ops.destroy_window) core.ops.destroy_window(hwnd, native);
            break;
        }
        case WindowChange::moved:
            if (ours && core.ops.place_window) core.ops.place_window(hwnd, s->native);
            break;
        case WindowChange::shown:
            if (ours && core.ops.show_window) core.ops.show_window(hwnd, s->native, true);
            // Set even when the display itself caused the change, since the window's old contents
            // can't be relied on after it was hidden.
            s->whole = true;
            break;
        case WindowChange::hidden:
            if (ours && core.ops.show_window) core.ops.show_window(hwnd, s->native, false);
            break;
        case WindowChange::full_screen:
            if (ours && core.ops.set_full_screen) core.ops.set_full_screen(hwnd, s->native, window_full_screen(hwnd));
            break;
        case WindowChange::resizable:
            if (core.ops.set_resizable) core.ops.set_resizable(hwnd, s->native, window_resizable(hwnd));
            break;
        case WindowChange::title:
            if (core.ops.retitle_window) core.ops.retitle_window(hwnd, s->native);
            break;
        default: break;
    }
}

bool next_input(bool wait) {
    present_changed();
    if (!wait) return core.ops.take_input(false, 0);
    // take_input may return false after an event that gave the program no input. Such an event can
    // still have led to drawing, so changed rows are presented before the next wait.
    for (;;) {
        if (core.ops.take_input(true, WAIT_WITHOUT_LIMIT)) return true;
        present_changed();
    }
}

bool wait_input(std::uint32_t timeout_ms) {
    present_changed();
    // The deadline is fixed once, so events that bring no input can't lengthen the wait. With 50
    // ms asked for at time 1000, the end is 1050; waking at 1020 leaves 30.
    const std::uint64_t end = core.ops.now_ms() + timeout_ms;
    std::uint32_t left = timeout_ms;
    for (;;) {
        if (core.ops.take_input(true, left)) return true;
        const std::uint64_t now = core.ops.now_ms();
        // Checked before the subtraction, which is unsigned and would wrap round once the deadline
        // has passed.
        if (now >= end) return false;
        left = static_cast<std::uint32_t>(end - now);
        present_changed();
    }
}

void sleep(std::uint32_t ms) {
    present_changed();
    core.ops.sleep_ms(ms);
}

[[noreturn]] void end_program(int code) {
    present_changed();
    if (core.ops.end_program) core.ops.end_program(code);
    // Ends the process when the display has no operation of its own, and keeps the noreturn
    // promise if that operation comes back.
    std::exit(code);
}

bool no_input(bool, std::uint32_t) { return false; }
void no_sleep(std::uint32_t) {}
std::uint64_t no_time() { return 0; }

// Replaces a backend entry only when the display supplies one; otherwise the entry from `services`
// stays.
template <typename F>
void take(F& entry, F op) {
    if (op) entry = op;
}

}  // namespace

void install_display(const DisplayOps& ops, const Backend& services) {
    core = CoreState{};
    core.ops = ops;
    if (!core.ops.take_input) core.ops.take_input = no_input;
    if (!core.ops.sleep_ms) core.ops.sleep_ms = no_sleep;
    if (!core.ops.now_ms) core.ops.now_ms = no_time;
    Backend b = services;
    b.next_input = next_input;
    b.wait_input = wait_input;
    b.sleep_ms = sleep;
    b.now_ms = core.ops.now_ms;
    b.window_changed = window_changed;
    b.present_now = present_changed;
    b.end_program = end_program;
    take(b.screen_size, ops.screen_size);
    take(b.pointer_position, ops.pointer_position);
    take(b.window_pointer_position, ops.window_pointer_position);
    take(b.warp_pointer, ops.warp_pointer);
    take(b.show_cursor, ops.show_cursor);
    take(b.keyboard_layout_name, ops.keyboard_layout_name);
    take(b.message_box, ops.message_box);
    take(b.choose_font, ops.choose_font);
    take(b.open_file, ops.open_file);
    take(b.choose_file, ops.choose_file);
    take(b.read_screen_around_pointer, ops.read_screen_around_pointer);
    set_backend(b);
}

NativeWindow native_window(Hwnd hwnd) {
    const Slot* s = slot_of(hwnd);
    return s ? s->native : nullptr;
}

Hwnd window_of_native(NativeWindow native) {
    // Empty slots hold nullptr too, so without this test a null handle would match the first
    // unused one.
    if (!native) return 0;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (core.slots[h].native == native) return h;
    return 0;
}

NativeWindow any_native_window() {
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (core.slots[h].native) return core.slots[h].native;
    return nullptr;
}

void frame_shown() { log_frame(); }

void present_changed() {
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h) present(h, false);
}

void present_exposed(Hwnd hwnd) {
    // Outside callers pass this handle, so it is checked before present indexes with it.
    if (slot_of(hwnd)) present(hwnd, true);
}

void set_following_native(bool following) { core.following_native = following; }

}  // namespace diridodur::platform
