// The clipboard: our text offered through the seat's data device until another client
// takes the selection; every reader gets it written to the pipe it gives us.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/text/desktop_text.h"

namespace diridodur::platform::wayland {
namespace {

constexpr const char* TEXT_TYPES[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};

// Writes the whole text; a reader that stops reading for a second is given up on, so
// that a stuck reader cannot hold the program.
void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 1000) <= 0) return;
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void source_target(void*, wl_data_source*, const char*) {}

void source_send(void*, wl_data_source*, const char*, std::int32_t fd) {
    // Not blocking: the poll above bounds the wait.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    write_all(fd, state().clipboard_text);
    close(fd);
}

void source_cancelled(void*, wl_data_source* source) {
    WaylandState& s = state();
    if (s.clipboard_source == source) s.clipboard_source = nullptr;
    wl_data_source_destroy(source);
}

void source_dnd_drop_performed(void*, wl_data_source*) {}
void source_dnd_finished(void*, wl_data_source*) {}
void source_action(void*, wl_data_source*, std::uint32_t) {}

const wl_data_source_listener SOURCE_LISTENER = {source_target,   source_send,
                                                 source_cancelled, source_dnd_drop_performed,
                                                 source_dnd_finished, source_action};

}  // namespace

bool set_clipboard_text(const std::string& text) {
    WaylandState& s = state();
    if (!s.data_device_manager || !s.data_device) return false;
    if (s.clipboard_source) wl_data_source_destroy(s.clipboard_source);
    s.clipboard_text = to_desktop_text(text);
    s.clipboard_source = wl_data_device_manager_create_data_source(s.data_device_manager);
    wl_data_source_add_listener(s.clipboard_source, &SOURCE_LISTENER, nullptr);
    for (const char* type : TEXT_TYPES) wl_data_source_offer(s.clipboard_source, type);
    // The compositor takes a selection only with the serial of recent input.
    wl_data_device_set_selection(s.data_device, s.clipboard_source, s.last_input_serial);
    wl_display_flush(s.display);
    return true;
}

}  // namespace diridodur::platform::wayland
