// Files dropped on our windows, through the seat's data device: an offer that carries
// text/uri-list is accepted while the drag is over a window of ours, and on the drop
// its list is read from the pipe the dragging client writes to and its local files
// reported. Other offers (the clipboard's selection, drags of other kinds) are
// destroyed unread.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "diridodur/platform/display/wayland/uri_list.h"
#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform::wayland {
namespace {

constexpr const char* URI_LIST = "text/uri-list";
// How long a dragging client may take to hand over its whole list (the program waits
// meanwhile), and the longest list read.
constexpr int READ_WAIT_MS = 2000;
constexpr std::size_t MAX_LIST_BYTES = 1 << 20;

struct DropState {
    wl_data_offer* introduced = nullptr;  // the offer whose types are being told
    bool introduced_files = false;
    wl_data_offer* drag = nullptr;  // the offer of the drag over one of our windows
    bool drag_files = false;
    Hwnd drag_window = 0;
    wl_data_offer* selection = nullptr;  // the clipboard's, never read
};
DropState ds;

void offer_type(void*, wl_data_offer* offer, const char* mime_type) {
    if (offer == ds.introduced && std::strcmp(mime_type, URI_LIST) == 0) ds.introduced_files = true;
}
void offer_source_actions(void*, wl_data_offer*, std::uint32_t) {}
void offer_action(void*, wl_data_offer*, std::uint32_t) {}
const wl_data_offer_listener OFFER_LISTENER = {offer_type, offer_source_actions, offer_action};

void device_data_offer(void*, wl_data_device*, wl_data_offer* offer) {
    ds.introduced = offer;
    ds.introduced_files = false;
    wl_data_offer_add_listener(offer, &OFFER_LISTENER, nullptr);
}

void forget_drag() {
    if (ds.drag) wl_data_offer_destroy(ds.drag);
    ds.drag = nullptr;
    ds.drag_files = false;
    ds.drag_window = 0;
}

void device_enter(void*, wl_data_device*, std::uint32_t serial, wl_surface* surface, wl_fixed_t, wl_fixed_t,
                  wl_data_offer* offer) {
    forget_drag();
    if (!offer) return;  // a drag within another client: nothing offered to us
    ds.drag = offer;
    ds.drag_files = offer == ds.introduced && ds.introduced_files;
    ds.drag_window = hwnd_of_surface(surface);
    const bool take = ds.drag_files && ds.drag_window != 0 && !state().beside_dialog;
    wl_data_offer_accept(offer, serial, take ? URI_LIST : nullptr);
    if (wl_data_offer_get_version(offer) >= WL_DATA_OFFER_SET_ACTIONS_SINCE_VERSION) {
        const std::uint32_t copy = take ? WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY : WL_DATA_DEVICE_MANAGER_DND_ACTION_NONE;
        wl_data_offer_set_actions(offer, copy, copy);
    }
}

void device_leave(void*, wl_data_device*) { forget_drag(); }
void device_motion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}

// The list as the dragging client writes it, up to its end or the time given it in all.
std::string read_list(int fd) {
    std::string list;
    char buffer[4096];
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(READ_WAIT_MS);
    while (list.size() < MAX_LIST_BYTES) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        list.append(buffer, static_cast<std::size_t>(n));
    }
    return list;
}

std::string host_name() {
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

void device_drop(void*, wl_data_device*) {
    WaylandState& s = state();
    if (!ds.drag || !ds.drag_files || !is_window(ds.drag_window) || s.beside_dialog) {
        forget_drag();
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        forget_drag();
        return;
    }
    wl_data_offer_receive(ds.drag, URI_LIST, fds[1]);
    close(fds[1]);
    wl_display_flush(s.display);
    const std::string list = read_list(fds[0]);
    close(fds[0]);
    if (wl_data_offer_get_version(ds.drag) >= WL_DATA_OFFER_FINISH_SINCE_VERSION) wl_data_offer_finish(ds.drag);
    const Hwnd target = ds.drag_window;
    forget_drag();
    const std::vector<std::string> files = local_files_of_uri_list(list, host_name());
    if (files.empty()) return;
    report_files_dropped(target, files);
    s.input_reported = true;
}

void device_selection(void*, wl_data_device*, wl_data_offer* offer) {
    if (ds.selection) wl_data_offer_destroy(ds.selection);
    ds.selection = offer;
}

const wl_data_device_listener DEVICE_LISTENER = {device_data_offer, device_enter, device_leave,
                                                 device_motion,     device_drop,  device_selection};

}  // namespace

void watch_drops(wl_data_device* device) {
    ds = DropState{};
    wl_data_device_add_listener(device, &DEVICE_LISTENER, nullptr);
}

}  // namespace diridodur::platform::wayland
