// Gives the compositor's seat a pointer and a keyboard for as long as it runs, as a
// desktop with a mouse and a keyboard has: a headless compositor has neither, so a
// program would get no pointer or keyboard at all, and the seat's cursor commands
// (swaymsg seat seat0 cursor ...) and wtype would reach nothing or race the program's
// binding of its keyboard. Prints "ready" once both exist; runs until it is ended
// (SIGTERM), when the compositor drops its devices.
//
// With a FIFO's path as its argument it also types the keys asked for there, one
// "key CODE" line each (an evdev code, pressed and let go with the time of day): some
// toolkits (GTK) drop the keys of wtype, which come with no time.

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

zwlr_virtual_pointer_manager_v1* pointers = nullptr;
zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
wl_seat* seat = nullptr;

void global(void*, wl_registry* registry, std::uint32_t name, const char* iface, std::uint32_t) {
    if (std::strcmp(iface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(iface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (std::strcmp(iface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

void global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener LISTENER = {global, global_remove};

// The default layout's keymap, handed over in shared memory as the protocol asks.
bool send_keymap(zwp_virtual_keyboard_v1* keyboard) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (!text) return false;
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    if (written) zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd, static_cast<std::uint32_t>(size));
    if (fd >= 0) close(fd);
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return written;
}

std::uint32_t now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// Types the "key CODE" lines read so far; the rest of a line waits for more.
void type_keys(zwp_virtual_keyboard_v1* keyboard, std::string& pending, int fd) {
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        unsigned code = 0;
        if (std::sscanf(pending.substr(0, end).c_str(), "key %u", &code) == 1) {
            zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
            zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
        }
        pending.erase(0, end + 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "input_devices: no compositor\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &LISTENER, nullptr);
    wl_display_roundtrip(display);
    if (!pointers || !keyboards || !seat) {
        std::fprintf(stderr, "input_devices: the compositor has no virtual pointers or keyboards\n");
        return 1;
    }
    // Both devices stay until the connection goes.
    zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
    zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
    if (!send_keymap(keyboard)) {
        std::fprintf(stderr, "input_devices: no keymap\n");
        return 1;
    }
    if (wl_display_roundtrip(display) < 0) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    // The devices live as long as the connection; answering the compositor keeps it.
    // The FIFO is opened for writing too, so that it never reads as closed.
    const int keys = argc > 1 ? open(argv[1], O_RDWR | O_NONBLOCK) : -1;
    std::string pending;
    for (;;) {
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {keys, POLLIN, 0}};
        if (poll(fds, keys >= 0 ? 2 : 1, -1) < 0) {
            wl_display_cancel_read(display);
            continue;
        }
        if (fds[0].revents) {
            if (wl_display_read_events(display) < 0) return 0;
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) return 0;
        if (keys >= 0 && (fds[1].revents & POLLIN)) type_keys(keyboard, pending, keys);
    }
}
