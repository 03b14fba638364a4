// Pointer shapes over our windows: the library's pointer images on a surface of their
// own, the arrow from the desktop's cursor theme.

#include <wayland-cursor.h>

#include <cstdlib>

#include "diridodur/platform/display/wayland/wayland_parts.h"

namespace diridodur::platform::wayland {
namespace {

// Shared memory holds premultiplied alpha.
std::uint32_t premultiplied(std::uint32_t argb) {
    // Each colour is scaled by alpha and rounded, so none exceeds it: 0x80FF0000 has alpha 128,
    // its red becomes (255 * 128 + 127) / 255 = 128, and the result is 0x80800000.
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

bool attach_image(const CursorImage& image) {
    WaylandState& s = state();
    ShmBuffer& b = s.cursor_buffer;
    if (!make_shm_buffer(b, image.width, image.height, WL_SHM_FORMAT_ARGB8888)) return false;
    // Bounded by both sizes, as the image may hold fewer or more pixels than the buffer.
    for (std::size_t i = 0; i < image.argb.size() && i < b.bytes / 4; ++i) b.pixels[i] = premultiplied(image.argb[i]);
    // The arrow shares this surface and may have left another scale on it; at 1 the hot spot needs
    // no division.
    wl_surface_set_buffer_scale(s.cursor_surface, 1);
    wl_surface_attach(s.cursor_surface, b.buffer, 0, 0);
    wl_surface_damage_buffer(s.cursor_surface, 0, 0, image.width, image.height);
    wl_surface_commit(s.cursor_surface);
    wl_pointer_set_cursor(s.pointer, s.pointer_enter_serial, s.cursor_surface, image.hot_x, image.hot_y);
    return true;
}

// False when the theme, its arrow or the buffer cannot be had; the pointer is then left untouched.
bool attach_arrow() {
    WaylandState& s = state();
    if (!s.cursor_theme) {
        const char* size = std::getenv("XCURSOR_SIZE");
        // An unset, unreadable or non-positive size counts as 24; at scale 2 that loads a 48 pixel
        // arrow. The theme is kept, so later calls do not read these settings again.
        const int px = (size && std::atoi(size) > 0 ? std::atoi(size) : 24) * s.scale;
        s.cursor_theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), px, s.shm);
    }
    wl_cursor* arrow = s.cursor_theme ? wl_cursor_theme_get_cursor(s.cursor_theme, "left_ptr") : nullptr;
    if (!arrow || arrow->image_count < 1) return false;
    wl_cursor_image* image = arrow->images[0];
    // The buffer belongs to the theme and must not be destroyed here.
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer) return false;
    wl_surface_set_buffer_scale(s.cursor_surface, s.scale);
    wl_surface_attach(s.cursor_surface, buffer, 0, 0);
    wl_surface_damage_buffer(s.cursor_surface, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(s.cursor_surface);
    // The hot spot is given in surface units, the theme's in buffer pixels: 8 at scale 2 becomes
    // 4.
    wl_pointer_set_cursor(s.pointer, s.pointer_enter_serial, s.cursor_surface,
                          static_cast<std::int32_t>(image->hotspot_x) / s.scale,
                          static_cast<std::int32_t>(image->hotspot_y) / s.scale);
    return true;
}

}  // namespace

// The pointer is kept, not the image, so `image` must live until another call replaces it.
void show_cursor(const CursorImage* image, bool arrow) {
    WaylandState& s = state();
    s.cursor_image = image;
    s.cursor_arrow = arrow;
    apply_cursor();
}

void apply_cursor() {
    WaylandState& s = state();
    // With no pointer over a window the choice just stays in the state, for a later call to apply.
    if (!s.pointer || !s.pointer_window) return;
    if (!s.cursor_surface) s.cursor_surface = wl_compositor_create_surface(s.compositor);
    if (s.cursor_arrow) {
        // Without a theme the compositor's own pointer stays.
        attach_arrow();
        return;
    }
    if (s.cursor_image && attach_image(*s.cursor_image)) return;
    // A null surface hides the pointer: reached with no image chosen, or when its buffer could not
    // be made.
    wl_pointer_set_cursor(s.pointer, s.pointer_enter_serial, nullptr, 0, 0);
}

}  // namespace diridodur::platform::wayland
