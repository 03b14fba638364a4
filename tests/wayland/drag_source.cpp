// wayland_drag_source: drags files as a file manager on a Wayland desktop does. It shows
// a small window of one colour (app id "drag-source", of fixed size, so a tiling
// compositor floats it); when the left button is pressed on it, it starts a drag that
// offers the files as text/uri-list (file:// URIs, every byte outside the plain ones
// percent-encoded) and hands them to whoever asks. Prints "ready" once its window is
// shown and "dragging" once the drag began; exits 0 once the drop was taken and
// finished, 1 when the drag was cancelled or nothing happened within 30 s.
// Usage: wayland_drag_source <path>...

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "tests/helper/file_uri_list.h"

#include "xdg-shell-client-protocol.h"

namespace {

// Runs as a Wayland client around one global state object that the protocol callbacks fill and
// main polls. Main binds the globals, makes the buffer and the window, then dispatches events
// until a result is set or the time runs out. A pointer press creates the data source, whose own
// callbacks then write out the URI list and record how the drag ended. The steps depend on their
// order: the globals must be bound before anything is made from them, and the buffer must exist
// before the first configure event attaches it.
constexpr int SIZE = 100;
constexpr std::uint32_t LEFT_BUTTON = 0x110;  // BTN_LEFT

struct Source {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* manager = nullptr;
    wl_data_device* device = nullptr;
    wl_pointer* pointer = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    bool configured = false, dragging = false;
    // Starts at -1, meaning undecided; main's event loop keeps running only while it is negative.
    int result = -1;  // 0 finished, 1 cancelled
    std::string uris;
};
// The listeners are registered with null user data, so the callbacks reach their state through
// this object.
Source src;

// Called for each global the compositor announces. Only the first seat is kept. The data device
// manager is taken from version 3 on, since set_actions and the finished event do not exist before
// it; with an older one the pointer stays null and main gives up.
void global(void*, wl_registry* r, std::uint32_t name, const char* iface, std::uint32_t version) {
    if (std::strcmp(iface, wl_compositor_interface.name) == 0)
        src.compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
    else if (std::strcmp(iface, wl_shm_interface.name) == 0)
        src.shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
    else if (std::strcmp(iface, xdg_wm_base_interface.name) == 0)
        src.wm_base = static_cast<xdg_wm_base*>(wl_registry_bind(r, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(iface, wl_seat_interface.name) == 0 && !src.seat)
        src.seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
    else if (std::strcmp(iface, wl_data_device_manager_interface.name) == 0 && version >= 3)
        src.manager =
            static_cast<wl_data_device_manager*>(wl_registry_bind(r, name, &wl_data_device_manager_interface, 3));
}
void global_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener REGISTRY = {global, global_remove};

// A client that leaves pings unanswered may be treated as hung by the compositor.
void ping(void*, xdg_wm_base* b, std::uint32_t serial) { xdg_wm_base_pong(b, serial); }
const xdg_wm_base_listener WM_BASE = {ping};

void surface_configure(void*, xdg_surface* s, std::uint32_t serial) {
    xdg_surface_ack_configure(s, serial);
    // Every configure is acknowledged, but the buffer is attached only on the first: its size and
    // colour never change, so later ones need no new drawing.
    if (src.configured) return;
    src.configured = true;
    wl_surface_attach(src.surface, src.buffer, 0, 0);
    wl_surface_damage(src.surface, 0, 0, SIZE, SIZE);
    wl_surface_commit(src.surface);
}
const xdg_surface_listener SURFACE = {surface_configure};
void toplevel_configure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void toplevel_close(void*, xdg_toplevel*) {}
// Filling the members by name leaves those that newer protocol headers add at null; with the shell
// bound at version 1 their events do not come.
const xdg_toplevel_listener TOPLEVEL = [] {
    xdg_toplevel_listener l{};
    l.configure = toplevel_configure;
    l.close = toplevel_close;
    return l;
}();

// ---- the drag's data source
void source_target(void*, wl_data_source*, const char*) {}
// The requested type is ignored because only one is offered. A pipe may accept part of the list:
// if 6 of 10 bytes go out, the next round writes 4 from offset 6. Closing the descriptor is what
// tells the receiver that the list is complete.
void source_send(void*, wl_data_source*, const char*, std::int32_t fd) {
    std::size_t done = 0;
    while (done < src.uris.size()) {
        const ssize_t n = write(fd, src.uris.data() + done, src.uris.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}
// A compositor may retire a finished drag's source with a cancel as well.
void source_cancelled(void*, wl_data_source*) {
    // Only an undecided result becomes a cancel, so one arriving after the finished event leaves
    // the 0 in place.
    if (src.result < 0) src.result = 1;
}
// The drop alone does not settle the result; the receiver may still be reading the list, and the
// finished event comes after that.
void source_drop_performed(void*, wl_data_source*) {}
void source_finished(void*, wl_data_source*) { src.result = 0; }
void source_action(void*, wl_data_source*, std::uint32_t) {}
const wl_data_source_listener DATA_SOURCE = {source_target,        source_send,     source_cancelled,
                                             source_drop_performed, source_finished, source_action};

// ---- the pointer: a press on our window starts the drag
void pointer_enter(void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
void pointer_leave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
void pointer_motion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void pointer_button(void*, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button, std::uint32_t state) {
    // The dragging flag is never cleared, so one run starts at most one drag.
    if (src.dragging || button != LEFT_BUTTON || state != WL_POINTER_BUTTON_STATE_PRESSED) return;
    wl_data_source* data = wl_data_device_manager_create_data_source(src.manager);
    wl_data_source_add_listener(data, &DATA_SOURCE, nullptr);
    wl_data_source_offer(data, "text/uri-list");
    wl_data_source_set_actions(data, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
    // The serial ties the drag to this button press; the compositor can refuse a drag without a
    // matching one. The null argument means no icon follows the pointer.
    wl_data_device_start_drag(src.device, data, src.surface, nullptr, serial);
    src.dragging = true;
    std::printf("dragging\n");
    std::fflush(stdout);
}
void pointer_axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
// The seat is bound at version 1: no pointer events beyond these come.
const wl_pointer_listener POINTER = [] {
    wl_pointer_listener l{};
    l.enter = pointer_enter;
    l.leave = pointer_leave;
    l.motion = pointer_motion;
    l.button = pointer_button;
    l.axis = pointer_axis;
    return l;
}();

void seat_capabilities(void*, wl_seat* seat, std::uint32_t caps) {
    // Capabilities can be announced more than once; the pointer is fetched only the first time.
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && !src.pointer) {
        src.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(src.pointer, &POINTER, nullptr);
    }
}
void seat_name(void*, wl_seat*, const char*) {}
const wl_seat_listener SEAT = {seat_capabilities, seat_name};

wl_buffer* make_buffer() {
    // Four bytes a pixel: a row is 400 bytes and the whole image 40000.
    const int stride = SIZE * 4, bytes = stride * SIZE;
    const int fd = memfd_create("drag-source", MFD_CLOEXEC);
    // A new memfd is empty, so it must be given its size before the mapping is written to.
    if (fd < 0 || ftruncate(fd, bytes) != 0) return nullptr;
    void* pixels = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    auto* p = static_cast<std::uint32_t*>(pixels);
    // XRGB8888 ignores the top byte; the rest is red 0x20, green 0x80, blue 0xC0.
    for (int i = 0; i < SIZE * SIZE; ++i) p[i] = 0xFF2080C0u;
    wl_shm_pool* pool = wl_shm_create_pool(src.shm, fd, bytes);
    wl_buffer* b = wl_shm_pool_create_buffer(pool, 0, SIZE, SIZE, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
    // request was made, so both can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return b;
}

int failed(const char* what) {
    std::fprintf(stderr, "wayland_drag_source: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return failed("usage: wayland_drag_source <path>...");
    src.uris = test_drag::file_uri_list(argv + 1, argc - 1);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return failed("no Wayland display");
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &REGISTRY, nullptr);
    // The round trip returns once the registry's announcements have been handled, so the check
    // below sees every global bound.
    wl_display_roundtrip(display);
    if (!src.compositor || !src.shm || !src.wm_base || !src.seat || !src.manager)
        return failed("the compositor lacks what a drag needs");
    xdg_wm_base_add_listener(src.wm_base, &WM_BASE, nullptr);
    wl_seat_add_listener(src.seat, &SEAT, nullptr);
    src.device = wl_data_device_manager_get_data_device(src.manager, src.seat);
    src.buffer = make_buffer();
    if (!src.buffer) return failed("no shared memory");
    src.surface = wl_compositor_create_surface(src.compositor);
    xdg_surface* xs = xdg_wm_base_get_xdg_surface(src.wm_base, src.surface);
    xdg_surface_add_listener(xs, &SURFACE, nullptr);
    xdg_toplevel* top = xdg_surface_get_toplevel(xs);
    xdg_toplevel_add_listener(top, &TOPLEVEL, nullptr);
    xdg_toplevel_set_app_id(top, "drag-source");
    xdg_toplevel_set_min_size(top, SIZE, SIZE);
    xdg_toplevel_set_max_size(top, SIZE, SIZE);
    // This first commit carries no buffer: xdg-shell requires the configure event to be received
    // and acknowledged before one is attached.
    wl_surface_commit(src.surface);
    while (!src.configured)
        if (wl_display_dispatch(display) < 0) return failed("the compositor went away");
    // Waits until the compositor has processed the commit with the buffer, so that "ready" is not
    // printed ahead of it.
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    const std::time_t end = std::time(nullptr) + 30;
    while (src.result < 0 && std::time(nullptr) < end) {
        // Requests made in callbacks, such as the start of the drag, are only queued; they must be
        // sent before waiting for an answer.
        wl_display_flush(display);
        pollfd p{wl_display_get_fd(display), POLLIN, 0};
        // The 200 ms limit lets the loop check its deadline even when no events arrive.
        if (poll(&p, 1, 200) > 0 && wl_display_dispatch(display) < 0) return failed("the compositor went away");
        wl_display_dispatch_pending(display);
    }
    if (src.result < 0) return failed(src.dragging ? "the drag was neither dropped nor cancelled" : "no press started a drag");
    if (src.result == 1) return failed("the drag was cancelled: the window took no files");
    return 0;
}
