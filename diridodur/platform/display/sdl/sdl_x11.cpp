// Kept in its own file: the X11 headers define macros (None, Bool, Status...) that
// must not leak into the rest of the backend.
#include "diridodur/platform/display/sdl/sdl_parts.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"

#ifdef DIRIDODUR_SDL_X11
#include "diridodur/platform/display/sdl/x11_library.h"
#endif

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstring>

namespace diridodur::platform::sdl {

bool open_x11() {
#ifdef DIRIDODUR_SDL_X11
    return open_x11_library();
#else
    return true;
#endif
}

#ifdef DIRIDODUR_SDL_X11
namespace {

inline constexpr int REMEMBERED_WINDOWS = 32;

struct X11State {
    Display* display = nullptr;
    bool asked = false;
    // Every X window ours has ever been, newest overwriting oldest.
    std::array<Window, REMEMBERED_WINDOWS> ours{};
    int next = 0;
    XErrorHandler previous = nullptr;
    bool watching = false;
};
X11State x11;

// SDL's own connection: one display for all its windows, open until SDL_Quit.
Display* display_of(SDL_Window* any) {
    if (x11.asked || !any) return x11.display;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(any, &info) && info.subsystem == SDL_SYSWM_X11) x11.display = info.info.x11.display;
    x11.asked = true;
    return x11.display;
}

bool query_pointer(SDL_Window* any, int& x, int& y, unsigned& mask) {
    Display* d = display_of(any);
    if (!d) return false;
    Window root_return = 0, child = 0;
    int wx = 0, wy = 0;
    return XQueryPointer(d, DefaultRootWindow(d), &root_return, &child, &x, &y, &wx, &wy, &mask) != 0;
}

struct LayoutId {
    const char* xkb;
    const char* klid;
};
// X layout names to the desktop's layout identifiers.
constexpr LayoutId LAYOUTS[] = {
    {"us", "00000409"}, {"gb", "00000809"}, {"de", "00000407"}, {"gr", "00000408"}, {"fr", "0000040C"},
    {"es", "0000040A"}, {"it", "00000410"}, {"pt", "00000816"}, {"br", "00000416"}, {"nl", "00000413"},
    {"be", "0000080C"}, {"ch", "00000807"}, {"at", "00000407"}, {"se", "0000041D"}, {"no", "00000414"},
    {"dk", "00000406"}, {"fi", "0000040B"}, {"pl", "00000415"}, {"cz", "00000405"}, {"sk", "0000041B"},
    {"hu", "0000040E"}, {"ru", "00000419"}, {"ua", "00000422"}, {"bg", "00000402"}, {"tr", "0000041F"},
    {"il", "0000040D"}, {"ara", "00000401"}, {"jp", "00000411"}, {"kr", "00000412"}, {"cn", "00000804"},
    {"ca", "00001009"}, {"latam", "0000080A"}, {"ie", "00001809"},
};

// The `index`th comma-separated name of a list such as "us,gr".
std::string nth_name(const char* list, std::size_t length, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const void* comma = std::memchr(list + start, ',', length - start);
        if (!comma) return std::string();
        start = static_cast<std::size_t>(static_cast<const char*>(comma) - list) + 1;
    }
    std::size_t end = start;
    while (end < length && list[end] != ',' && list[end] != '(' && list[end] != ':') ++end;
    return std::string(list + start, end - start);
}

Window x_window(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

// Requests about a window of ours that is gone fail, and are expected: SDL makes some
// to a window another program destroyed before it learns of that, and its wake-ups,
// sent over a second connection, can reach the server after we destroyed a window
// ourselves. Any other error goes on to the handler before ours.
int on_x_error(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable)
        for (Window w : x11.ours)
            if (w != 0 && w == e->resourceid) return 0;
    return x11.previous ? x11.previous(d, e) : 0;
}

// The connection to the display is gone: our client was killed (as xkill and xdotool
// windowkill do) or the server went away. No window of ours is left and none can be
// made, which to the program is its window closed, so it ends as after a close. Xlib
// itself would call exit() from inside its own locks, and exit handlers reaching the
// dead connection again could hang there for ever; this ends at once.
int on_connection_lost(Display*) {
    std::fprintf(stderr, "%s: the connection to the display was closed\n", program_invocation_short_name);
    std::fflush(nullptr);
    // A dialog has a connection of its own and would stay up without its program.
    freedesktop::end_dialog_program_now();
    end_message_box_now();
    _exit(0);
}

// Of the X events SDL passes on, only a window's destruction is wanted; dropping the
// rest here keeps them out of the queue.
int SDLCALL keep_destroy_notices(void*, SDL_Event* e) {
    if (e->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* m = e->syswm.msg;
    return m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == DestroyNotify;
}

}  // namespace

void x11_watch(SDL_Window* window) {
    const Window w = x_window(window);
    if (!w) return;
    x11.ours[static_cast<std::size_t>(x11.next)] = w;
    x11.next = (x11.next + 1) % REMEMBERED_WINDOWS;
    if (x11.watching) return;
    x11.watching = true;
    x11.previous = XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_connection_lost);
    SDL_SetEventFilter(keep_destroy_notices, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool x11_destroyed(const SDL_Event& e, SDL_Window* window) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window != 0 && x.xdestroywindow.window == x_window(window);
}

bool x11_window_gone(SDL_Window* window) {
    Display* d = display_of(window);
    const Window w = x_window(window);
    if (!d || !w) return false;
    XWindowAttributes attributes;
    // A window of ours that is gone fails with BadWindow, which on_x_error lets pass.
    return XGetWindowAttributes(d, w, &attributes) == 0;
}

void x11_unmap(SDL_Window* window) {
    Display* d = display_of(window);
    const Window w = x_window(window);
    if (d && w) XUnmapWindow(d, w);
}

void x11_release_taken_buttons(SDL_Window* window) {
    Display* d = display_of(window);
    const Window w = x_window(window);
    if (!d || !w) return;
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, w, &root, &child, &rx, &ry, &wx, &wy, &mask)) return;
    const std::uint32_t held = SDL_GetMouseState(nullptr, nullptr);
    constexpr unsigned X_MASKS[] = {Button1Mask, Button2Mask, Button3Mask};
    bool sent = false;
    for (unsigned b = 1; b <= 3; ++b) {
        if (!(held & SDL_BUTTON(b)) || (mask & X_MASKS[b - 1])) continue;
        XEvent e{};
        e.xbutton.type = ButtonRelease;
        e.xbutton.display = d;
        e.xbutton.window = w;
        e.xbutton.root = root;
        e.xbutton.time = CurrentTime;
        e.xbutton.x = wx;
        e.xbutton.y = wy;
        e.xbutton.x_root = rx;
        e.xbutton.y_root = ry;
        e.xbutton.state = mask | X_MASKS[b - 1];  // a release event tells the state before it
        e.xbutton.button = b;
        e.xbutton.same_screen = True;
        sent = XSendEvent(d, w, False, ButtonReleaseMask, &e) != 0 || sent;
    }
    if (sent) XFlush(d);
}

bool x11_pointer(SDL_Window* any, std::int32_t& x, std::int32_t& y) {
    int px = 0, py = 0;
    unsigned mask = 0;
    if (!query_pointer(any, px, py, mask)) return false;
    x = px;
    y = py;
    return true;
}

// One channel of an image pixel, as 8 bits, by the image's own mask: the visual's
// channels need not be bytes (a 16-bit screen) nor in any order.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255u / max);
}

// One XGetImage of the root window's part that lies on the screen: a single request
// however large the patch, no round trip per pixel.
bool x11_read_screen(SDL_Window* any, std::int32_t w, std::int32_t h, Color* out) {
    int px = 0, py = 0;
    unsigned mask = 0;
    if (!query_pointer(any, px, py, mask)) return false;
    Display* d = display_of(any);
    const int screen_w = DisplayWidth(d, DefaultScreen(d)), screen_h = DisplayHeight(d, DefaultScreen(d));
    const int left = px - w / 2, top = py - h / 2;
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + w, screen_w), y1 = std::min(top + h, screen_h);
    std::fill(out, out + static_cast<std::ptrdiff_t>(w) * h, INVALID_COLOR);
    if (x0 >= x1 || y0 >= y1) return true;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x0, y0, static_cast<unsigned>(x1 - x0),
                              static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (!image) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned long p = XGetPixel(image, x - x0, y - y0);
            out[(y - top) * w + (x - left)] = channel(p, image->red_mask) | channel(p, image->green_mask) << 8 |
                                              channel(p, image->blue_mask) << 16;
        }
    XDestroyImage(image);
    return true;
}

bool x11_window_pointer(SDL_Window* window, std::int32_t& x, std::int32_t& y) {
    Display* d = display_of(window);
    const Window w = x_window(window);
    if (!d || !w) return false;
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    // False when the pointer is on another screen: no position in the window then.
    if (!XQueryPointer(d, w, &root, &child, &rx, &ry, &wx, &wy, &mask)) return false;
    x = wx;
    y = wy;
    return true;
}

namespace {

// Ties `w` or, under a window manager's frame, the client inside it, when it is a shown
// window of the process; true when one was tied.
bool tie_if_of(Display* d, Window w, long pid, Window owner, Atom pid_atom, int depth) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        ours = format == 32 && count == 1 && *reinterpret_cast<long*>(data) == pid;
        XFree(data);
    }
    // Only a window it shows: a toolkit makes hidden ones of its own first.
    XWindowAttributes a;
    if (ours && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
        XSetTransientForHint(d, w, owner);
        return true;
    }
    if (depth == 0) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
    bool tied = false;
    for (unsigned i = 0; i < n; ++i) tied = tie_if_of(d, children[i], pid, owner, pid_atom, depth - 1) || tied;
    if (children) XFree(children);
    return tied;
}

}  // namespace

bool x11_focus_dialog_of(SDL_Window* owner) {
    Display* d = display_of(owner);
    const Window o = x_window(owner);
    if (!d || !o) return true;
    const Window root = DefaultRootWindow(d);
    const Atom wm_check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (wm_check != 0 && XGetWindowProperty(d, root, wm_check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                            &after, &data) == Success && data) {
        XFree(data);
        if (count == 1) return true;  // a window manager gives the focus
    }
    Window r = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &r, &parent, &children, &n)) return false;
    bool focused = false;
    for (unsigned i = 0; i < n && !focused; ++i) {
        Window for_window = 0;
        XWindowAttributes a;
        if (XGetTransientForHint(d, children[i], &for_window) && for_window == o &&
            XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) {
            // When the dialog goes, keys go where the pointer is again, as before it.
            XSetInputFocus(d, children[i], RevertToPointerRoot, CurrentTime);
            XFlush(d);
            focused = true;
        }
    }
    if (children) XFree(children);
    return focused;
}

bool x11_tie_windows_of(int pid, SDL_Window* owner) {
    Display* d = display_of(owner);
    const Window o = x_window(owner);
    const Atom pid_atom = d ? XInternAtom(d, "_NET_WM_PID", True) : 0;
    if (!d || !o || pid_atom == 0) return false;
    // Top-level windows are the root's children, or the clients in the frames there.
    const bool tied = tie_if_of(d, DefaultRootWindow(d), pid, o, pid_atom, 2);
    if (tied) XFlush(d);
    return tied;
}

bool x11_caps_lock(SDL_Window* any, bool& on) {
    int px = 0, py = 0;
    unsigned mask = 0;
    if (!query_pointer(any, px, py, mask)) return false;
    on = (mask & LockMask) != 0;
    return true;
}

std::string x11_layout_name(SDL_Window* any) {
    Display* d = display_of(any);
    if (!d) return std::string();
    XkbStateRec state{};
    const int group = XkbGetState(d, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    const Atom names = XInternAtom(d, "_XKB_RULES_NAMES", True);
    if (names == 0) return std::string();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // rules, model, layout, variant, options: NUL-separated, a few hundred bytes at most.
    if (XGetWindowProperty(d, DefaultRootWindow(d), names, 0, 256, False, XA_STRING, &type, &format, &count, &after,
                           &data) != Success ||
        !data)
        return std::string();
    std::string layout;
    if (format == 8) {
        const char* p = reinterpret_cast<const char*>(data);
        std::size_t field = 0, start = 0;
        for (std::size_t i = 0; i <= count; ++i)
            if (i == count || p[i] == '\0') {
                if (field == 2) layout = nth_name(p + start, i - start, group);
                ++field;
                start = i + 1;
            }
    }
    XFree(data);
    for (const LayoutId& l : LAYOUTS)
        if (layout == l.xkb) return l.klid;
    return std::string();
}

#else  // SDL without X11: SDL's own answers only.

bool x11_pointer(SDL_Window*, std::int32_t&, std::int32_t&) { return false; }
bool x11_window_pointer(SDL_Window*, std::int32_t&, std::int32_t&) { return false; }
bool x11_read_screen(SDL_Window*, std::int32_t, std::int32_t, Color*) { return false; }
bool x11_tie_windows_of(int, SDL_Window*) { return false; }
bool x11_focus_dialog_of(SDL_Window*) { return true; }
bool x11_caps_lock(SDL_Window*, bool&) { return false; }
std::string x11_layout_name(SDL_Window*) { return std::string(); }
void x11_watch(SDL_Window*) {}
bool x11_destroyed(const SDL_Event&, SDL_Window*) { return false; }
bool x11_window_gone(SDL_Window*) { return false; }
void x11_unmap(SDL_Window*) {}
void x11_release_taken_buttons(SDL_Window*) {}

#endif

}  // namespace diridodur::platform::sdl
