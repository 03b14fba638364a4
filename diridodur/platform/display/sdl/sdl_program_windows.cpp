// The show command asked for a started program's window, applied on X11 once that
// window appears: a program cannot be told how to show itself when it starts, but its
// first top-level window can be found by the process id the toolkit records on it
// (_NET_WM_PID) and then be hidden (withdrawn), minimized (iconified) or maximized
// (the desktop's maximized state). Minimizing and maximizing are requests to the
// window manager and do nothing without one; hiding works on any X server. Programs
// whose toolkit records no process id, and programs that start their windows more
// than WATCH_MS later, keep their own way of showing. Kept in its own file for the
// X11 headers' macros.

#include "diridodur/platform/display/sdl/sdl_parts.h"
#include "diridodur/platform/window/window.h"

#ifdef DIRIDODUR_SDL_X11
#include "diridodur/platform/display/sdl/x11_library.h"
#endif

#include <array>

namespace diridodur::platform::sdl {

#ifdef DIRIDODUR_SDL_X11
namespace {

constexpr std::uint64_t WATCH_MS = 15'000;
constexpr std::uint64_t LOOK_EVERY_MS = 100;
constexpr std::size_t MAX_WATCHED = 8;

struct Watched {
    std::int32_t pid = 0;  // 0: a free slot
    std::int32_t show = 0;
    std::uint64_t until = 0;
};

struct ProgramWindowsState {
    std::array<Watched, MAX_WATCHED> watched{};
    std::uint64_t last_look = 0;
};
ProgramWindowsState pw;

Display* display_of(SDL_Window* any) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!any || !SDL_GetWindowWMInfo(any, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// The window may be gone by the time it is asked about; that is no error here.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

long pid_of(Display* d, Window w, Atom pid_atom) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

void maximize(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // add
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;  // asked for by an ordinary program
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void apply(Display* d, Window w, std::int32_t show) {
    const int screen = DefaultScreen(d);
    if (show == SW_HIDE) XWithdrawWindow(d, w, screen);
    else if (show == SW_MINIMIZE) XIconifyWindow(d, w, screen);
    else if (show == SW_MAXIMIZE) maximize(d, w);
}

// The window itself when it carries a process id, else one of its children: under a
// reparenting window manager the program's window sits inside the manager's frame.
Window with_pid(Display* d, Window top, Atom pid_atom, long& pid) {
    pid = pid_of(d, top, pid_atom);
    if (pid > 0) return top;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, top, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            if ((pid = pid_of(d, children[i], pid_atom)) > 0) found = children[i];
        if (children) XFree(children);
    }
    return found;
}

// Looks through the top-level windows on the screen for those of watched programs.
void look(Display* d) {
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", True);
    if (pid_atom == 0) return;  // no program has recorded a process id yet
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.override_redirect) continue;
        long pid = 0;
        const Window w = with_pid(d, children[i], pid_atom, pid);
        if (!w) continue;
        for (Watched& watch : pw.watched)
            if (watch.pid == pid) {
                apply(d, w, watch.show);
                watch = Watched{};
            }
    }
    if (children) XFree(children);
}

}  // namespace

void show_started_program(std::int32_t pid, std::int32_t show) {
    if (pid <= 0 || (show != SW_HIDE && show != SW_MINIMIZE && show != SW_MAXIMIZE)) return;
    for (Watched& watch : pw.watched)
        if (watch.pid == 0) {
            watch = Watched{pid, show, SDL_GetTicks64() + WATCH_MS};
            return;
        }
}

void reset_program_windows() { pw = ProgramWindowsState{}; }

void apply_program_shows(SDL_Window* any) {
    bool waiting = false;
    const std::uint64_t now = SDL_GetTicks64();
    for (Watched& watch : pw.watched) {
        if (watch.pid != 0 && now > watch.until) watch = Watched{};
        waiting = waiting || watch.pid != 0;
    }
    if (!waiting || now - pw.last_look < LOOK_EVERY_MS) return;
    pw.last_look = now;
    Display* d = display_of(any);
    if (!d) return;
    XSync(d, False);
    XErrorHandler previous = XSetErrorHandler(ignore_errors);
    look(d);
    XSync(d, False);
    XSetErrorHandler(previous);
}

#else  // SDL without X11: programs show themselves their own way.

void show_started_program(std::int32_t, std::int32_t) {}
void apply_program_shows(SDL_Window*) {}
void reset_program_windows() {}

#endif

}  // namespace diridodur::platform::sdl
