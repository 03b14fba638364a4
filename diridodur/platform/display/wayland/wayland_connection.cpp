// The connection to the compositor: the globals the display needs, the output's size
// and scale, and the one loop that reads what the compositor sends.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"
#include "diridodur/platform/window/desktop_input.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace diridodur::platform::wayland {
namespace {

WaylandState st;

// SIGTERM and SIGINT reach the loop through a pipe: the wait for the compositor wakes,
// and the program sees its windows asked to close, as on the other displays.
struct EndPipe {
    int read_end = -1, write_end = -1;
};
EndPipe end_pipe;

void on_end_signal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(end_pipe.write_end, &byte, 1);
    errno = saved;
}

void watch_end_signals() {
    if (end_pipe.read_end >= 0) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    end_pipe = EndPipe{fds[0], fds[1]};
    for (const int sig : {SIGTERM, SIGINT}) {
        struct sigaction previous{};
        sigaction(sig, nullptr, &previous);
        // A signal the user's shell told us to ignore stays ignored.
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action{};
        action.sa_handler = on_end_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(sig, &action, nullptr);
    }
}

void end_signal_arrived() {
    char bytes[16];
    while (read(end_pipe.read_end, bytes, sizeof bytes) > 0) {
    }
    st.end_requested = true;
    if (report_close_all()) st.input_reported = true;
}

// ---- the output -----------------------------------------------------------------------

void output_geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     const char*, const char*, std::int32_t) {}

void output_mode(void*, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    st.output_width = width;
    st.output_height = height;
}

void output_done(void*, wl_output*) {}

void output_scale(void*, wl_output*, std::int32_t factor) { st.scale = factor < 1 ? 1 : factor; }

// Names and descriptions come with version 4, which is not asked for.
const wl_output_listener OUTPUT_LISTENER = {output_geometry, output_mode, output_done, output_scale, nullptr, nullptr};

// ---- the shell ------------------------------------------------------------------------

// A client that does not answer is shown as hung; the answer costs nothing.
void wm_base_ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

const xdg_wm_base_listener WM_BASE_LISTENER = {wm_base_ping};

// ---- the registry ---------------------------------------------------------------------

template <typename T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface* iface, std::uint32_t offered,
        std::uint32_t wanted) {
    const std::uint32_t version = offered < wanted ? offered : wanted;
    return static_cast<T*>(wl_registry_bind(registry, name, iface, version));
}

void registry_global(void*, wl_registry* registry, std::uint32_t name, const char* iface, std::uint32_t version) {
    if (std::strcmp(iface, wl_compositor_interface.name) == 0) {
        st.compositor = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    } else if (std::strcmp(iface, wl_shm_interface.name) == 0) {
        st.shm = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (std::strcmp(iface, xdg_wm_base_interface.name) == 0) {
        st.wm_base = bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(st.wm_base, &WM_BASE_LISTENER, nullptr);
    } else if (std::strcmp(iface, wl_seat_interface.name) == 0 && !st.seat) {
        st.seat = bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
        // Its capabilities come with the next roundtrip: listened for from the start.
        watch_seat(st.seat);
    } else if (std::strcmp(iface, wl_output_interface.name) == 0 && !st.output) {
        // The first output is the screen: Wayland gives a client no place among several.
        st.output = bind<wl_output>(registry, name, &wl_output_interface, version, 2);
        wl_output_add_listener(st.output, &OUTPUT_LISTENER, nullptr);
    } else if (std::strcmp(iface, wl_data_device_manager_interface.name) == 0) {
        st.data_device_manager =
            bind<wl_data_device_manager>(registry, name, &wl_data_device_manager_interface, version, 3);
    } else if (std::strcmp(iface, zxdg_decoration_manager_v1_interface.name) == 0) {
        st.decorations =
            bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
    }
}

void registry_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener REGISTRY_LISTENER = {registry_global, registry_global_remove};

}  // namespace

WaylandState& state() { return st; }

std::int32_t to_surface(std::int64_t v) { return static_cast<std::int32_t>(v * st.pixels / st.scale); }
std::int32_t to_library(std::int64_t v) { return static_cast<std::int32_t>(v * st.scale / st.pixels); }

bool connect_display(std::string& why) {
    st = WaylandState{};
    st.display = wl_display_connect(nullptr);
    if (!st.display) {
        why = std::string("cannot connect to the compositor: ") + std::strerror(errno);
        return false;
    }
    st.drawing = wl_display_create_queue(st.display);
    st.registry = wl_display_get_registry(st.display);
    wl_registry_add_listener(st.registry, &REGISTRY_LISTENER, nullptr);
    // The globals, then what binding them sent (the output's mode and scale, the
    // seat's capabilities).
    if (wl_display_roundtrip(st.display) < 0 || wl_display_roundtrip(st.display) < 0) {
        why = "the compositor closed the connection";
        return false;
    }
    const char* missing = !st.compositor ? "wl_compositor" : !st.shm ? "wl_shm" : !st.wm_base ? "xdg_wm_base" : nullptr;
    if (missing) {
        why = std::string("the compositor offers no ") + missing;
        wl_display_disconnect(st.display);
        st.display = nullptr;
        return false;
    }
    watch_end_signals();
    if (st.seat && st.data_device_manager) {
        st.data_device = wl_data_device_manager_get_data_device(st.data_device_manager, st.seat);
        watch_drops(st.data_device);
    }
    return true;
}

namespace {

// Dispatches what `queue` (nullptr: the default one) holds already, then waits up to
// `timeout_ms` for the compositor and reads what it sent into the queues; true with the
// connection still there. With `end_signals` a signal to end also ends the wait.
bool read_into_queues(wl_event_queue* queue, int timeout_ms, bool end_signals) {
    wl_display* d = st.display;
    while ((queue ? wl_display_prepare_read_queue(d, queue) : wl_display_prepare_read(d)) != 0)
        if ((queue ? wl_display_dispatch_queue_pending(d, queue) : wl_display_dispatch_pending(d)) < 0) return false;
    // What we asked for must reach the compositor before we wait for its answer.
    while (wl_display_flush(d) < 0 && errno == EAGAIN) {
        pollfd out{wl_display_get_fd(d), POLLOUT, 0};
        poll(&out, 1, -1);
    }
    pollfd in[2] = {{wl_display_get_fd(d), POLLIN, 0}, {end_pipe.read_end, POLLIN, 0}};
    const int ready = poll(in, end_signals && end_pipe.read_end >= 0 ? 2 : 1, timeout_ms);
    if (ready > 0 && in[0].revents) {
        if (wl_display_read_events(d) < 0) return false;
    } else {
        wl_display_cancel_read(d);
        if (ready < 0 && errno != EINTR) return false;
    }
    if (ready > 0 && end_signals && (in[1].revents & POLLIN)) end_signal_arrived();
    return true;
}

}  // namespace

bool dispatch_events(int timeout_ms) {
    wl_display* d = st.display;
    if (wl_display_dispatch_queue_pending(d, st.drawing) < 0) return false;
    if (!read_into_queues(nullptr, timeout_ms, true)) return false;
    return wl_display_dispatch_queue_pending(d, st.drawing) >= 0 && wl_display_dispatch_pending(d) >= 0;
}

bool dispatch_drawing(int timeout_ms) {
    return read_into_queues(st.drawing, timeout_ms, false) &&
           wl_display_dispatch_queue_pending(st.display, st.drawing) >= 0;
}

void connection_lost() {
    std::fprintf(stderr, "%s: the connection to the display was closed\n", program_invocation_short_name);
    std::fflush(stderr);
    // A dialog (a chooser, the message box) has a connection of its own and would stay
    // up without its program.
    freedesktop::end_dialog_program_now();
    std::_Exit(0);
}

}  // namespace diridodur::platform::wayland
