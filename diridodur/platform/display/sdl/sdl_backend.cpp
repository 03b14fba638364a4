#include "diridodur/platform/display/sdl/sdl_backend.h"

#include <array>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/desktop_display.h"
#include "diridodur/platform/display/display_core.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/display/display_scale.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/raster/scaled_copy.h"
#include "diridodur/platform/display/sdl/sdl_keys.h"
#include "diridodur/platform/display/sdl/sdl_parts.h"
#include "diridodur/platform/display/sdl/sdl_scale.h"
#include "diridodur/platform/system/posix/clocks.h"
#include "diridodur/platform/text/font_engine.h"
#include "diridodur/platform/system/posix/end_signals.h"
#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/window/window.h"

#ifdef DIRIDODUR_WAYLAND
#include "diridodur/platform/display/wayland/wayland_display.h"
#endif

namespace diridodur::platform {

// The desktop's display on Linux: this one on X11; on a Wayland session
// (WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland) the Wayland display, since SDL shows a
// window there only through GL. DIRIDODUR_DISPLAY=x11 keeps this one (through
// Xwayland), DIRIDODUR_DISPLAY=wayland asks for the other.
bool install_desktop_display(std::string& error) {
    font_engine::prepare();
#ifdef DIRIDODUR_WAYLAND
    const char* chosen = std::getenv("DIRIDODUR_DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland_session = (wayland && *wayland) || (session && std::string(session) == "wayland");
    if (chosen && std::string(chosen) == "wayland") return wayland::install(error);
    if (!(chosen && std::string(chosen) == "x11") && wayland_session) return wayland::install(error);
#endif
    return sdl::install(error);
}

}  // namespace diridodur::platform

namespace diridodur::platform::sdl {
namespace {

struct SdlState {
    // Left (bit 0) and right (bit 1) key of Shift, Ctrl and Alt: the shared code stays
    // down while either key is.
    std::array<std::uint8_t, 3> modifier_sides{};
    bool reported_create_failure = false;
    // The first window, the program's main window, was made: the scale is final.
    bool main_window_made = false;
    // On a high-density screen: the library's pixels and coordinates to the desktop's.
    SdlScale scale;
    // An enlarged frame on its way to a surface of an unusual pixel format.
    std::vector<std::uint32_t> enlarged;
    // The program was asked to end (a signal, the session, a window destroyed from
    // outside); dialogs give way to its loop from then on.
    bool end_requested = false;
    // The files of a drop under way: SDL hands them over one event each between the
    // drop's begin and complete events.
    std::vector<std::string> dropped;
    bool in_drop = false;
};
SdlState st;

// The event a dialog's thread sends to end a wait of pump_during_dialog; registered once.
struct WakeEvent {
    std::uint32_t type = 0;
};
WakeEvent wake;

// X11 coordinates are 16-bit; this also keeps SDL's "undefined/centred" position
// markers out of reach of any window moved far off-screen.
int screen_coord(std::int64_t v) { return static_cast<int>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

SDL_Window* sdl_window(Hwnd hwnd) { return static_cast<SDL_Window*>(native_window(hwnd)); }

Hwnd hwnd_of(std::uint32_t window_id) { return window_id == 0 ? 0 : window_of_native(SDL_GetWindowFromID(window_id)); }

SDL_Window* any_window() { return static_cast<SDL_Window*>(any_native_window()); }

// Applies a change that came from SDL to the platform's window, which then does not
// send it back to SDL.
template <typename Change>
void follow(Change change) {
    set_following_native(true);
    change();
    set_following_native(false);
}

int at_least_one(std::int32_t v) { return v < 1 ? 1 : v; }

// A library coordinate or size on the desktop, and a desktop one in the library.
int desktop_coord(std::int64_t v) { return screen_coord(to_desktop(v, st.scale.geometry)); }
int desktop_size(std::int32_t v) { return screen_coord(to_desktop(at_least_one(v), st.scale.geometry)); }
std::int32_t library_coord(std::int64_t v) { return to_library(v, st.scale.geometry); }

// ---- presenting ----------------------------------------------------------------------

// Framebuffer colours are 0x00BBGGRR; the usual surface is 0x..RRGGBB. Surface rows
// top .. bottom - 1 and columns 0 .. w - 1 are filled, at most the framebuffer enlarged
// by the scale.
void copy_to_surface(const Bitmap& fb, SDL_Surface* s, int w, int top, int bottom) {
    const std::uint32_t format = s->format->format;
    const int n = st.scale.pixels;
    auto* at = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t{top} * s->pitch;
    if (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888) {
        copy_enlarged_rows(fb, n, top, bottom, at, s->pitch, w);
    } else if (n == 1) {
        SDL_ConvertPixels(w, bottom - top, SDL_PIXELFORMAT_XBGR8888, fb.pixels.data() + std::ptrdiff_t{top} * fb.width,
                          fb.width * 4, format, at, s->pitch);
    } else {
        st.enlarged.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(bottom - top));
        copy_enlarged_rows(fb, n, top, bottom, st.enlarged.data(), std::ptrdiff_t{w} * 4, w);
        SDL_ConvertPixels(w, bottom - top, SDL_PIXELFORMAT_ARGB8888, st.enlarged.data(), w * 4, format, at, s->pitch);
    }
}

// Each library row is N surface rows; only those go to the X server, unless the whole
// window is asked for (it was shown, uncovered or resized), when whatever the surface
// has beyond the framebuffer is cleared as well.
void show_rows(Hwnd, NativeWindow native, const Bitmap& fb, const ChangedRows& rows, bool whole) {
    SDL_Window* window = static_cast<SDL_Window*>(native);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return;
    // The two sizes differ for a moment while a window is being resized.
    const std::int64_t n = st.scale.pixels;
    const std::int64_t fw = fb.width * n, fh = fb.height * n;
    const int w = fw < s->w ? static_cast<int>(fw) : s->w;
    const int h = fh < s->h ? static_cast<int>(fh) : s->h;
    std::array<SDL_Rect, MAX_ROW_BANDS> changed{};
    int count = 0;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    for (int i = 0; i < rows.count && w > 0; ++i) {
        const std::int64_t top = rows.bands[i].first * n, bottom = rows.bands[i].end * n;
        const int end = bottom < h ? static_cast<int>(bottom) : h;
        if (top >= end) continue;
        copy_to_surface(fb, s, w, static_cast<int>(top), end);
        changed[count++] = SDL_Rect{0, static_cast<int>(top), w, end - static_cast<int>(top)};
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (!whole) {
        if (count > 0) SDL_UpdateWindowSurfaceRects(window, changed.data(), count);
        return;
    }
    if (s->w > w) {
        SDL_Rect right{w, 0, s->w - w, s->h};
        SDL_FillRect(s, &right, 0);
    }
    if (s->h > h) {
        SDL_Rect below{0, h, w, s->h - h};
        SDL_FillRect(s, &below, 0);
    }
    SDL_UpdateWindowSurface(window);
}

// ---- windows -------------------------------------------------------------------------

// A window created maximised covers the screen's usable area with its client area
// (its frame, if any, lies just outside), as the desktop would place it; without a
// window manager nobody else would.
void maximise(Hwnd hwnd) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return;
    const Area usable = area_to_library(Area{bounds.x, bounds.y, bounds.w, bounds.h}, st.scale.geometry);
    if (usable.w < 1 || usable.h < 1) return;
    follow([&] { place_client_area(hwnd, usable.x, usable.y, usable.w, usable.h); });
}

NativeWindow create(Hwnd hwnd) {
    const bool maximised = (window_style(hwnd) & WS_MAXIMIZE) != 0;
    if (maximised) maximise(hwnd);
    const Rect outer = get_window_rect(hwnd), client = get_client_rect(hwnd);
    // A maximised window covers the usable area at any scale.
    if (!st.main_window_made && !maximised) fit_main_window(st.scale, outer.right - outer.left, outer.bottom - outer.top);
    st.main_window_made = true;
    const bool framed = outer.right - outer.left != client.right || outer.bottom - outer.top != client.bottom;
    std::uint32_t flags = SDL_WINDOW_HIDDEN;
    if (!framed) flags |= SDL_WINDOW_BORDERLESS;
    if (window_style(hwnd) & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (window_ex_style(hwnd) & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_UTILITY;
    if (maximised) flags |= SDL_WINDOW_MAXIMIZED;
    if (st.scale.large_buffer) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // A window manager puts the frame's corner where a new window asks to be; SDL
    // windows are sized by their client area.
    SDL_Window* w = SDL_CreateWindow(to_desktop_text(get_window_text(hwnd)).c_str(), desktop_coord(outer.left),
                                     desktop_coord(outer.top), desktop_size(client.right),
                                     desktop_size(client.bottom), flags);
    if (!w) {
        if (!st.reported_create_failure)
            std::fprintf(stderr, "%s: could not make a window: %s\n", program_invocation_short_name, SDL_GetError());
        st.reported_create_failure = true;
        return nullptr;
    }
    x11_watch(w);
    bool caps = false;
    if (x11_caps_lock(w, caps)) input_caps_lock(caps);
    return w;
}

// The program moved or resized the window.
void place(Hwnd hwnd, NativeWindow native) {
    SDL_Window* w = static_cast<SDL_Window*>(native);
    const Rect client = get_client_rect(hwnd);
    std::int32_t x = 0, y = 0;
    client_origin(hwnd, x, y);
    SDL_SetWindowSize(w, desktop_size(client.right), desktop_size(client.bottom));
    // SDL places the client area; it allows for the real frame itself.
    SDL_SetWindowPosition(w, desktop_coord(x), desktop_coord(y));
}

void destroy(Hwnd, NativeWindow native) {
    SDL_Window* w = static_cast<SDL_Window*>(native);
    // A window destroyed from outside is left to the X server, which has freed it
    // already; SDL would wait for ever to see it hidden first.
    if (x11_window_gone(w)) return;
    x11_unmap(w);  // SDL then has nothing to hide, and so nothing to wait for
    SDL_DestroyWindow(w);
}

void show(Hwnd, NativeWindow native, bool shown) {
    SDL_Window* w = static_cast<SDL_Window*>(native);
    if (shown) SDL_ShowWindow(w);
    else if (!x11_window_gone(w)) SDL_HideWindow(w);
}

void retitle(Hwnd hwnd, NativeWindow native) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(native), window_desktop_text(hwnd).c_str());
}

// The window manager or the user moved the window: (x, y) is the new client origin on
// the desktop.
void follow_move(Hwnd hwnd, int desktop_x, int desktop_y) {
    follow([&] { follow_client_origin(hwnd, library_coord(desktop_x), library_coord(desktop_y)); });
}

// The user resized a resizable window, or the window manager a maximised one, to a
// client area of w x h desktop pixels.
void follow_resize(Hwnd hwnd, SDL_Window* window, int desktop_w, int desktop_h) {
    if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) &&
        !(window_style(hwnd) & WS_MAXIMIZE) && !window_full_screen(hwnd) && !window_resizable(hwnd))
        return;
    follow([&] { follow_client_size(hwnd, library_coord(desktop_w), library_coord(desktop_h)); });
}

// SDL's full screen of the desktop's size asks the window manager for it (and lifts a
// fixed size's hints for the while); the core has placed the window over the screen
// already, which is all there is to do without a window manager.
void set_full_screen(Hwnd, NativeWindow native, bool on) {
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(native), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// A window the desktop may resize has no size hints that fix it, so a window manager
// maximises it; SDL leaves it without a frame.
void set_resizable(Hwnd, NativeWindow native, bool on) {
    SDL_SetWindowResizable(static_cast<SDL_Window*>(native), on ? SDL_TRUE : SDL_FALSE);
}

// ---- input ---------------------------------------------------------------------------

// Reports the pointer at client point (x, y) of the window, in desktop pixels; false
// for no window of ours.
bool pointer_at(Hwnd hwnd, int x, int y) {
    if (!is_window(hwnd)) return false;
    std::int32_t ox = 0, oy = 0;
    client_origin(hwnd, ox, oy);
    input_pointer_moved(screen_coord(std::int64_t{ox} + library_coord(x)),
                        screen_coord(std::int64_t{oy} + library_coord(y)));
    return true;
}

bool motion_event(const SDL_MouseMotionEvent& m) {
    const Hwnd hwnd = hwnd_of(m.windowID);
    if (!pointer_at(hwnd, m.x, m.y)) return false;
    std::int32_t x = 0, y = 0;
    recorded_pointer(x, y);
    report_pointer_moved(x, y, hwnd);
    return true;
}

bool button_event(const SDL_MouseButtonEvent& b) {
    if (b.button < SDL_BUTTON_LEFT || b.button > SDL_BUTTON_RIGHT) return false;  // side buttons: nothing
    const Hwnd hwnd = hwnd_of(b.windowID);
    if (!pointer_at(hwnd, b.x, b.y)) return false;
    // SDL numbers left, middle, right as the desktop does.
    report_button(b.button - SDL_BUTTON_LEFT + 1, b.state == SDL_PRESSED, hwnd);
    return true;
}

// Whether the virtual key is down after this event (both sides count for modifiers).
bool key_held(int vk, SDL_Scancode sc, bool down) {
    const int index = vk == VK_SHIFT ? 0 : vk == VK_CONTROL ? 1 : vk == VK_MENU ? 2 : -1;
    if (index < 0) return down;
    const bool right = sc == SDL_SCANCODE_RSHIFT || sc == SDL_SCANCODE_RCTRL || sc == SDL_SCANCODE_RALT;
    const std::uint8_t side = right ? 2 : 1;
    std::uint8_t& sides = st.modifier_sides[static_cast<std::size_t>(index)];
    sides = down ? static_cast<std::uint8_t>(sides | side) : static_cast<std::uint8_t>(sides & ~side);
    return sides != 0;
}

bool wheel_event(const SDL_MouseWheelEvent& w) {
    const Hwnd hwnd = hwnd_of(w.windowID);
    const int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
    if (!is_window(hwnd) || notches == 0) return false;
    report_wheel(notches * WHEEL_DELTA, hwnd);
    return true;
}

bool key_event(const SDL_KeyboardEvent& k) {
    // The modifier state as it was at this key, with this key's own toggle applied.
    input_caps_lock((k.keysym.mod & KMOD_CAPS) != 0);
    const int vk = virtual_key(k.keysym.scancode, k.keysym.sym, (k.keysym.mod & KMOD_NUM) != 0);
    if (vk == 0) return false;
    const bool down = k.state == SDL_PRESSED;
    report_key(vk, down, key_held(vk, k.keysym.scancode, down));
    return true;
}

void refresh_caps_lock() {
    bool caps = false;
    if (!x11_caps_lock(any_window(), caps)) caps = (SDL_GetModState() & KMOD_CAPS) != 0;
    input_caps_lock(caps);
}

bool window_event(const SDL_WindowEvent& e) {
    const Hwnd hwnd = hwnd_of(e.windowID);
    SDL_Window* window = sdl_window(hwnd);
    if (!window || !is_window(hwnd)) return false;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: report_close(hwnd); return true;
        case SDL_WINDOWEVENT_EXPOSED:
            present_exposed(hwnd);
            // A program waiting for input so learns its window is on screen.
            report_exposed(hwnd);
            return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_HIDDEN: {
            const bool show = e.event == SDL_WINDOWEVENT_SHOWN;
            if (is_visible(hwnd) == show) return false;
            follow([&] { show_window(hwnd, show ? SW_SHOW : SW_HIDE); });
            return true;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            refresh_caps_lock();
            if (get_active_window() == hwnd) return false;
            report_activation(hwnd, true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (get_active_window() != hwnd) return false;
            report_activation(hwnd, false);
            return true;
        case SDL_WINDOWEVENT_TAKE_FOCUS: SDL_SetWindowInputFocus(window); return false;
        case SDL_WINDOWEVENT_MOVED: follow_move(hwnd, e.data1, e.data2); return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: follow_resize(hwnd, window, e.data1, e.data2); return false;
        default: return false;
    }
}

// A request to end (a signal, the session ending): each window is asked to close.
bool quit_event() {
    st.end_requested = true;
    return report_close_all();
}

// Another program destroyed a window of ours: to the program that is a close.
bool destroyed_event(const SDL_Event& e) {
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (sdl_window(h) && x11_destroyed(e, sdl_window(h)) && is_window(h)) {
            report_close(h);
            st.end_requested = true;
            return true;
        }
    return false;
}

// SDL's drop events: the files dropped on one of our windows become one drop. SDL
// owns no copy of a file name it hands over, so it is freed here whatever becomes of
// it. `taken` false: a dialog has the input, and the drop is nobody's.
bool drop_event(const SDL_DropEvent& e, bool taken) {
    const Hwnd hwnd = hwnd_of(e.windowID);
    if (e.file) {
        if (taken && e.type == SDL_DROPFILE) st.dropped.emplace_back(e.file);
        SDL_free(e.file);
    }
    if (e.type == SDL_DROPBEGIN) {
        st.dropped.clear();
        st.in_drop = true;
        return false;
    }
    // A file outside a begin and complete pair is a drop of its own.
    if (e.type != SDL_DROPCOMPLETE && st.in_drop) return false;
    std::vector<std::string> files;
    files.swap(st.dropped);
    st.in_drop = false;
    if (!taken || files.empty() || !is_window(hwnd)) return false;
    report_files_dropped(hwnd, files);
    return true;
}

// True when the event became user input for the program.
bool deliver(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return quit_event();
        case SDL_SYSWMEVENT: return destroyed_event(e);
        case SDL_WINDOWEVENT: return window_event(e.window);
        case SDL_MOUSEMOTION: return motion_event(e.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return button_event(e.button);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return key_event(e.key);
        case SDL_MOUSEWHEEL: return wheel_event(e.wheel);
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPCOMPLETE: return drop_event(e.drop, true);
        default: return false;  // text, devices, clipboard...: nothing the library reads
    }
}

// ---- while a dialog is up -----------------------------------------------------------

// A key or button let go while a dialog had the input is up for the program too (else
// it would stay down for ever); presses and motion were the dialog's, not the program's.
void let_go_during_dialog(const SDL_Event& e) {
    int vk = 0;
    bool held = false;
    if (e.type == SDL_KEYUP) {
        vk = virtual_key(e.key.keysym.scancode, e.key.keysym.sym, (e.key.keysym.mod & KMOD_NUM) != 0);
        if (vk != 0) held = key_held(vk, e.key.keysym.scancode, false);
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button >= SDL_BUTTON_LEFT &&
               e.button.button <= SDL_BUTTON_RIGHT) {
        constexpr int BUTTON_KEYS[] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
        vk = BUTTON_KEYS[e.button.button - SDL_BUTTON_LEFT];
    }
    if (vk == 0) return;
    input_key_changed(vk, held);
    input_key_taken(vk, held);
}

void during_dialog(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_event(); break;
        case SDL_SYSWMEVENT: destroyed_event(e); break;
        case SDL_WINDOWEVENT: window_event(e.window); break;
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPCOMPLETE: drop_event(e.drop, false); break;
        default: let_go_during_dialog(e); break;
    }
}

// ---- backend entry points ------------------------------------------------------------

// Everything that has happened by now is reported in one look, so that pointer motion
// merges and a click is never left behind a backlog of motion; the bound keeps one
// look short even when events keep coming.
constexpr int MAX_EVENTS_PER_LOOK = 1024;

// Reports `first` and then every event already waiting.
bool deliver_waiting(const SDL_Event* first) {
    bool reported = first && deliver(*first);
    SDL_Event e;
    for (int n = 0; n < MAX_EVENTS_PER_LOOK && SDL_PollEvent(&e); ++n) reported = deliver(e) || reported;
    return reported;
}

// Started programs' windows are looked for whenever the program waits, polls or sleeps.
bool take_input(bool wait, std::uint32_t timeout_ms) {
    apply_program_shows(any_window());
    if (!wait) return deliver_waiting(nullptr);
    SDL_Event e;
    if (timeout_ms == WAIT_WITHOUT_LIMIT) {
        if (SDL_WaitEvent(&e)) return deliver_waiting(&e);
        SDL_Delay(10);  // SDL failed to wait; never turn that into a spin
        return false;
    }
    return SDL_WaitEventTimeout(&e, static_cast<int>(timeout_ms)) ? deliver_waiting(&e) : deliver_waiting(nullptr);
}

void sleep(std::uint32_t ms) {
    apply_program_shows(any_window());
    SDL_Delay(ms);
}

std::uint64_t now() { return SDL_GetTicks64(); }

void screen_size(std::int32_t& w, std::int32_t& h) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) r = SDL_Rect{};
    const Area a = area_to_library(Area{r.x, r.y, r.w, r.h}, st.scale.geometry);
    w = a.w;
    h = a.h;
}

// Asked of the X server every time: another program may have moved the pointer.
void pointer_position(std::int32_t& x, std::int32_t& y) {
    std::int32_t dx = 0, dy = 0;
    if (!x11_pointer(any_window(), dx, dy)) {
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        dx = gx;
        dy = gy;
    }
    x = library_coord(dx);
    y = library_coord(dy);
}

bool window_pointer_position(Hwnd hwnd, std::int32_t& x, std::int32_t& y) {
    SDL_Window* w = sdl_window(hwnd);
    std::int32_t dx = 0, dy = 0;
    if (!w || !x11_window_pointer(w, dx, dy)) return false;
    x = library_coord(dx);
    y = library_coord(dy);
    return true;
}

void warp(std::int32_t x, std::int32_t y) {
    SDL_WarpMouseGlobal(desktop_coord(x), desktop_coord(y));
    input_pointer_moved(x, y);
}

bool read_screen(std::int32_t w, std::int32_t h, Color* out) { return x11_read_screen(any_window(), w, h, out); }

std::string layout_name() {
    std::string name = x11_layout_name(any_window());
    return name.empty() ? std::string("00000409") : name;
}

std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// No end_program: the program ends as the core ends it, without SDL_Quit. That puts
// back the X error handler SDL found and then closes its second X connection, which may
// only now hear that a wake-up SDL sent there went to a window already destroyed; that
// would end the program with an X error instead of its exit code. The X server frees
// everything of a client that goes, and nothing else needs undoing.
const DisplayOps OPS{
    .create_window = create, .destroy_window = destroy, .place_window = place, .show_window = show,
    .retitle_window = retitle, .show_rows = show_rows,
    .take_input = take_input, .sleep_ms = sleep, .now_ms = now, .frame_clock = posix::frame_clock,
    // Positions asked of the X server: another program may have moved the pointer.
    .screen_size = screen_size, .pointer_position = pointer_position,
    .window_pointer_position = window_pointer_position, .warp_pointer = warp,
    .show_cursor = show_cursor, .keyboard_layout_name = layout_name,
    // SDL's own message box; the choosers are the system's (zenity, yad): the defaults.
    .message_box = message_box, .set_full_screen = set_full_screen, .set_resizable = set_resizable,
    // The root window's pixels: X lets any client read them.
    .read_screen_around_pointer = read_screen};

}  // namespace

SDL_Window* dialog_owner() {
    SDL_Window* active = sdl_window(get_active_window());
    return active ? active : any_window();
}

bool pump_during_dialog(std::uint32_t timeout_ms) {
    present_changed();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout_ms))) {
        during_dialog(e);
        for (int n = 0; n < MAX_EVENTS_PER_LOOK && SDL_PollEvent(&e); ++n) during_dialog(e);
    }
    present_changed();
    return st.end_requested;
}

void wake_dialog_pump() {
    if (wake.type == 0) return;
    SDL_Event e{};
    e.type = wake.type;
    SDL_PushEvent(&e);
}

// SDL keeps one button state for all its windows: a release sent to any of them does.
void dialog_ended() { x11_release_taken_buttons(any_window()); }

bool end_requested() { return st.end_requested; }

int display_scale_pixels() { return st.scale.pixels; }

bool install(std::string& error) {
    std::string missing;
    if (!open_sdl_library(missing) || !open_x11()) {
        error = std::string(program_invocation_short_name) + ": no display found (" +
                (missing.empty() ? std::string("cannot load libX11.so.6") : missing) + ")";
        return false;
    }
    // No GL: the window surface is the frame buffer, which starts fastest and stays small.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A closed window becomes WM_CLOSE; the program decides when it ends.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that activates a window acts as well, as on the desktop the library was
    // made for.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A small tool window must not stop the screen saver or the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only a real display will do: left to itself SDL would fall back to a driver that
    // draws nowhere and the program would wait for input that can never come. The
    // user's own SDL_VIDEODRIVER still wins over this hint.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool has_x = x && *x, has_wayland = wayland && *wayland;
    std::string drivers = has_x ? "x11" : "";
    if (has_wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool user_chose = chosen && *chosen;
    std::string why;
    if (drivers.empty() && !user_chose) {
        why = "DISPLAY is not set";
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        // SDL opens an X input method at start, for which libX11 parses the locale's
        // whole Compose table: half the CPU of our start. The library reads virtual
        // keys, never composed text, so an empty table does; a user's own file wins,
        // and programs started later see the environment as it was.
        const bool own_compose = std::getenv("XCOMPOSEFILE") != nullptr;
        if (!own_compose) setenv("XCOMPOSEFILE", "/dev/null", 1);
        const bool opened = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (!own_compose) unsetenv("XCOMPOSEFILE");
        if (!opened)
            why = "cannot open display " + std::string(has_x ? x : has_wayland ? wayland : chosen) + ": " +
                  one_line(SDL_GetError());
    }
    if (!why.empty()) {
        error = std::string(program_invocation_short_name) + ": no display found (" + why +
                "); run it on a desktop or under xvfb-run";
        return false;
    }
    // The library reads virtual keys only; no input method is needed.
    SDL_StopTextInput();
    // Files dropped on a window are the program's; dropped text is not read.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    st = SdlState{};
    st.scale = decide_scale();
    if (wake.type == 0) {
        const std::uint32_t type = SDL_RegisterEvents(1);
        if (type != static_cast<std::uint32_t>(-1)) wake.type = type;
    }
    posix::backstop_end_signals();
    reset_program_windows();
    // The system's services, and what the display does for them: its clipboard, the
    // show command of a started program's window, and the wait beside a dialog program.
    Backend services;
    services.set_clipboard_text = set_clipboard_text;
    services.show_started_program = show_started_program;
    services.end_requested = end_requested;
    services.wait_beside_dialog = wait_beside_dialog;
    services.dialog_ended = dialog_ended;
    install_display(OPS, services);
    install_system_services();
    return true;
}

}  // namespace diridodur::platform::sdl
