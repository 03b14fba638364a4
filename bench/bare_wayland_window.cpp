// The floor of the Wayland start-up measurement (bench/wayland_start_bench.sh): the
// least a program does to put a 200 x 300 window on a Wayland desktop in software (a
// toplevel, one shared-memory buffer filled with one colour), timed as the library's
// displays time their first frame (DIRIDODUR_FRAME_LOG's line on stderr). Runs until
// its window is closed or it is ended.

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int W = 200, H = 300;

// The listeners are registered with null data, so they share state with main and draw through the
// one global instance.
struct Bare {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    wl_surface* surface = nullptr;
    bool configured = false, drawn = false, closed = false;
};
Bare bare;

void ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener WM_BASE = {ping};

void global(void*, wl_registry* r, std::uint32_t name, const char* iface, std::uint32_t) {
    // Surfaces have wl_surface_damage_buffer, which draw calls, only from version 4 of
    // wl_compositor on.
    if (std::strcmp(iface, wl_compositor_interface.name) == 0)
        bare.compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
    else if (std::strcmp(iface, wl_shm_interface.name) == 0)
        bare.shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
    else if (std::strcmp(iface, xdg_wm_base_interface.name) == 0) {
        bare.wm_base = static_cast<xdg_wm_base*>(wl_registry_bind(r, name, &xdg_wm_base_interface, 1));
        xdg_wm_base_add_listener(bare.wm_base, &WM_BASE, nullptr);
    }
}
void global_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener REGISTRY = {global, global_remove};

void surface_configure(void*, xdg_surface* s, std::uint32_t serial) {
    // The configure must be acknowledged before the commit that attaches the first buffer, so main
    // draws only once this flag is set.
    xdg_surface_ack_configure(s, serial);
    bare.configured = true;
}
const xdg_surface_listener SURFACE = {surface_configure};

void toplevel_configure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void toplevel_close(void*, xdg_toplevel*) { bare.closed = true; }
// The two null entries are for events added in later versions of xdg_toplevel; wm_base is bound at
// version 1, so they are not sent here.
const xdg_toplevel_listener TOPLEVEL = {toplevel_configure, toplevel_close, nullptr, nullptr};

std::int64_t ns(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    // Widened to 64 bits before the multiplication: 3 s and 5 ns give 3000000005, past the range
    // of a signed 32-bit integer.
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void draw() {
    const int stride = W * 4, size = stride * H;
    const int fd = memfd_create("bare", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return;
    auto* pixels = static_cast<std::uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (pixels == MAP_FAILED) return;
    for (int i = 0; i < W * H; ++i) pixels[i] = 0xFF0000C0u;
    wl_shm_pool* pool = wl_shm_create_pool(bare.shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, W, H, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and the client library
    // duplicated the descriptor when the pool was requested, so both can be let go here.
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(bare.surface, buffer, 0, 0);
    wl_surface_damage_buffer(bare.surface, 0, 0, W, H);
    wl_surface_commit(bare.surface);
    // The commit may still be queued at this point; the next wl_display_dispatch in main sends it.
    // The time printed is therefore that of handing over the frame, not of its appearing on
    // screen.
    std::fprintf(stderr, "first frame %lld %lld\n", static_cast<long long>(ns(CLOCK_REALTIME)),
                 static_cast<long long>(ns(CLOCK_PROCESS_CPUTIME_ID)));
    std::fflush(stderr);
    bare.drawn = true;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "bare_wayland_window: no compositor\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &REGISTRY, nullptr);
    wl_display_roundtrip(display);
    if (!bare.compositor || !bare.shm || !bare.wm_base) {
        std::fprintf(stderr, "bare_wayland_window: the compositor lacks wl_shm or xdg-shell\n");
        return 1;
    }
    bare.surface = wl_compositor_create_surface(bare.compositor);
    xdg_surface* xs = xdg_wm_base_get_xdg_surface(bare.wm_base, bare.surface);
    xdg_surface_add_listener(xs, &SURFACE, nullptr);
    xdg_toplevel* top = xdg_surface_get_toplevel(xs);
    xdg_toplevel_add_listener(top, &TOPLEVEL, nullptr);
    xdg_toplevel_set_title(top, "bare");
    // Of fixed size, as hueprobe's window: floated, not tiled.
    xdg_toplevel_set_min_size(top, W, H);
    xdg_toplevel_set_max_size(top, W, H);
    // This first commit carries no buffer: it asks for the initial configure, and xdg-shell allows
    // a buffer only after that has been acknowledged.
    wl_surface_commit(bare.surface);
    // A compositor may send further configures, on a change of focus for instance; drawn keeps
    // them from producing a second frame.
    while (!bare.closed && wl_display_dispatch(display) >= 0)
        if (bare.configured && !bare.drawn) draw();
    return 0;
}
