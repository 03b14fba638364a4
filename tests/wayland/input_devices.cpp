// Gives the compositor's seat a pointer and a keyboard for as long as it runs, as a
// desktop with a mouse and a keyboard has: a headless compositor has neither, so a
// program would get no pointer or keyboard at all, and the seat's cursor commands
// (swaymsg seat seat0 cursor ...) and wtype would reach nothing or race the program's
// binding of its keyboard. Prints "ready" once both exist; runs until it is ended
// (SIGTERM), when the compositor drops its devices.

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

int main() {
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
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
