// Shared-memory buffers: pixels the compositor reads straight from our memory, the way
// a program without a GPU puts a window on screen.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

#include "diridodur/platform/display/wayland/wayland_parts.h"

namespace diridodur::platform::wayland {
namespace {

// Rows held back while both of a window's buffers were on screen go out now.
void buffer_release(void* data, wl_buffer*) {
    ShmBuffer& b = *static_cast<ShmBuffer*>(data);
    b.busy = false;
    if (b.window) present_toplevel(b.window);
}

const wl_buffer_listener BUFFER_LISTENER = {buffer_release};

}  // namespace

bool make_shm_buffer(ShmBuffer& b, std::int32_t w, std::int32_t h, std::uint32_t format) {
    free_shm_buffer(b);
    if (w < 1 || h < 1) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(h);
    if (bytes > 0x7fffffffu) return false;  // a pool's size is a 32-bit int
    const int fd = memfd_create("diridodur-window", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return false;
    }
    void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(state().shm, fd, static_cast<std::int32_t>(bytes));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, w, h, static_cast<std::int32_t>(stride), format);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(b.buffer), state().drawing);
    // The buffer keeps the memory; the pool and our descriptor are no longer needed.
    wl_shm_pool_destroy(pool);
    close(fd);
    b.pixels = static_cast<std::uint32_t*>(map);
    b.bytes = bytes;
    b.width = w;
    b.height = h;
    b.busy = false;
    wl_buffer_add_listener(b.buffer, &BUFFER_LISTENER, &b);
    return true;
}

void free_shm_buffer(ShmBuffer& b) {
    if (b.buffer) wl_buffer_destroy(b.buffer);
    if (b.pixels) munmap(b.pixels, b.bytes);
    b = ShmBuffer{};
}

}  // namespace diridodur::platform::wayland
