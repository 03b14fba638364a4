// The library's windows as xdg-shell toplevels, each drawn through two shared-memory
// buffers: only the rows that changed are copied and reported as damage, and a window
// is never drawn faster than the compositor shows it (one frame callback at a time).

#include <cstddef>
#include <cerrno>  // program_invocation_short_name

#include "diridodur/platform/display/display_core.h"  // a full-screen size is followed, not sent back
#include "diridodur/platform/display/wayland/wayland_parts.h"
#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/raster/scaled_copy.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/text/desktop_text.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace diridodur::platform::wayland {
namespace {

Toplevel* toplevel(Hwnd hwnd) { return hwnd > 0 && hwnd <= MAX_WINDOWS ? &state().windows[hwnd] : nullptr; }

Hwnd hwnd_of(const void* data) {
    return static_cast<Hwnd>(reinterpret_cast<std::intptr_t>(data));
}

void* data_of(Hwnd hwnd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(hwnd)); }

void xdg_surface_configure(void* data, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    Toplevel* t = toplevel(hwnd_of(data));
    if (!t || t->configured) return;
    t->configured = true;
    present_toplevel(hwnd_of(data));
}

const xdg_surface_listener XDG_SURFACE_LISTENER = {xdg_surface_configure};

// The library sizes its own windows; a size the compositor suggests is taken only for a
// window that asked for full screen, which the compositor sizes to its output.
void toplevel_configure(void* data, xdg_toplevel*, std::int32_t w, std::int32_t h, wl_array*) {
    const Hwnd hwnd = hwnd_of(data);
    if (w < 1 || h < 1 || !window_full_screen(hwnd)) return;
    set_following_native(true);
    follow_client_size(hwnd, to_library(w), to_library(h));
    set_following_native(false);
}

void toplevel_close(void* data, xdg_toplevel*) {
    report_close(hwnd_of(data));
    state().input_reported = true;
}

// Bounds and capabilities come with versions 4 and 5, which are not asked for.
const xdg_toplevel_listener TOPLEVEL_LISTENER = {toplevel_configure, toplevel_close, nullptr, nullptr};

void frame_done(void* data, wl_callback* callback, std::uint32_t) {
    wl_callback_destroy(callback);
    Toplevel* t = toplevel(hwnd_of(data));
    if (!t) return;
    t->frame = nullptr;
    present_toplevel(hwnd_of(data));
}

const wl_callback_listener FRAME_LISTENER = {frame_done};

// Rows [top, bottom) of the framebuffer into the buffer, each pixel an n x n block.
void copy_band(const Bitmap& fb, ShmBuffer& b, int n, std::int32_t top, std::int32_t bottom) {
    copy_enlarged_rows(fb, n, top * n, bottom * n, b.pixels + static_cast<std::size_t>(top) * n * b.width,
                       std::ptrdiff_t{b.width} * 4, b.width);
}

// A buffer the compositor is not reading, of the framebuffer's size times n.
ShmBuffer* free_buffer(Hwnd hwnd, Toplevel& t, const Bitmap& fb, int n) {
    for (ShmBuffer& b : t.buffers) {
        if (b.busy) continue;
        if (b.width != fb.width * n || b.height != fb.height * n) {
            if (!make_shm_buffer(b, fb.width * n, fb.height * n, WL_SHM_FORMAT_XRGB8888)) return nullptr;
            b.stale = all_rows(fb.height);
            b.window = hwnd;
        }
        return &b;
    }
    return nullptr;  // both still on screen: the next release or frame brings us back
}

// A window of fixed size: the compositor floats it rather than tiling it. Full screen
// lifts the bounds, which a compositor would otherwise keep to. A window the desktop
// may resize (set_window_resizable) keeps them: a tiling compositor would take it for
// a tile and give it the whole output.
void fix_toplevel_size(Hwnd hwnd, Toplevel& t) {
    const Rect client = get_client_rect(hwnd);
    const bool fixed = !(window_style(hwnd) & WS_THICKFRAME) && !window_full_screen(hwnd);
    const std::int32_t w = fixed ? to_surface(client.right) : 0, h = fixed ? to_surface(client.bottom) : 0;
    xdg_toplevel_set_min_size(t.toplevel, w, h);
    xdg_toplevel_set_max_size(t.toplevel, w, h);
}

}  // namespace

void set_toplevel_full_screen(Hwnd hwnd, bool on) {
    Toplevel* t = toplevel(hwnd);
    if (!t || !t->toplevel) return;
    if (on) {
        fix_toplevel_size(hwnd, *t);
        xdg_toplevel_set_fullscreen(t->toplevel, nullptr);
    } else {
        xdg_toplevel_unset_fullscreen(t->toplevel);
    }
    wl_surface_commit(t->surface);
}

void fix_toplevel_bounds(Hwnd hwnd) {
    Toplevel* t = toplevel(hwnd);
    if (t && t->toplevel && !window_full_screen(hwnd)) fix_toplevel_size(hwnd, *t);
}

Hwnd hwnd_of_surface(const wl_surface* surface) {
    if (!surface) return 0;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (state().windows[h].surface == surface) return h;
    return 0;
}

void create_toplevel(Hwnd hwnd) {
    Toplevel* t = toplevel(hwnd);
    WaylandState& s = state();
    if (!t || t->surface) return;
    *t = Toplevel{};
    t->surface = wl_compositor_create_surface(s.compositor);
    wl_surface_set_user_data(t->surface, data_of(hwnd));
    t->xdg = xdg_wm_base_get_xdg_surface(s.wm_base, t->surface);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(t->xdg), s.drawing);
    xdg_surface_add_listener(t->xdg, &XDG_SURFACE_LISTENER, data_of(hwnd));
    t->toplevel = xdg_surface_get_toplevel(t->xdg);
    xdg_toplevel_add_listener(t->toplevel, &TOPLEVEL_LISTENER, data_of(hwnd));
    xdg_toplevel_set_app_id(t->toplevel, program_invocation_short_name);
    set_toplevel_title(hwnd);
    fix_toplevel_size(hwnd, *t);
    // The library draws its own frames.
    if (s.decorations) {
        auto* d = zxdg_decoration_manager_v1_get_toplevel_decoration(s.decorations, t->toplevel);
        zxdg_toplevel_decoration_v1_set_mode(d, ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    wl_surface_set_buffer_scale(t->surface, s.scale);
    // The first commit, with no buffer, asks for the first configure.
    wl_surface_commit(t->surface);
}

void destroy_toplevel(Hwnd hwnd) {
    Toplevel* t = toplevel(hwnd);
    if (!t || !t->surface) return;
    if (t->frame) wl_callback_destroy(t->frame);
    if (t->toplevel) xdg_toplevel_destroy(t->toplevel);
    if (t->xdg) xdg_surface_destroy(t->xdg);
    wl_surface_destroy(t->surface);
    for (ShmBuffer& b : t->buffers) free_shm_buffer(b);
    if (state().pointer_window == hwnd) state().pointer_window = 0;
    if (state().keyboard_window == hwnd) state().keyboard_window = 0;
    *t = Toplevel{};
}

void set_toplevel_title(Hwnd hwnd) {
    Toplevel* t = toplevel(hwnd);
    if (t && t->toplevel) xdg_toplevel_set_title(t->toplevel, window_desktop_text(hwnd).c_str());
}

void present_toplevel(Hwnd hwnd) {
    Toplevel* t = toplevel(hwnd);
    const Bitmap* fb = window_framebuffer(hwnd);
    if (!t || !t->surface || !fb || fb->width < 1 || fb->height < 1) return;
    if (t->pending.count == 0 || !t->configured || t->frame) return;
    const int n = state().pixels;
    ShmBuffer* b = free_buffer(hwnd, *t, *fb, n);
    if (!b) return;
    // This buffer lacks the rows drawn while the other was shown, and these; the other
    // lacks these.
    ChangedRows copy = b->stale;
    for (int i = 0; i < t->pending.count; ++i) {
        const RowBand& band = t->pending.bands[static_cast<std::size_t>(i)];
        add_rows(copy, band.first, band.end, fb->height);
        for (ShmBuffer& other : t->buffers)
            if (&other != b) add_rows(other.stale, band.first, band.end, fb->height);
    }
    for (int i = 0; i < copy.count; ++i) {
        const RowBand& band = copy.bands[static_cast<std::size_t>(i)];
        copy_band(*fb, *b, n, band.first, band.end);
    }
    b->stale = ChangedRows{};
    wl_surface_attach(t->surface, b->buffer, 0, 0);
    for (int i = 0; i < t->pending.count; ++i) {
        const RowBand& band = t->pending.bands[static_cast<std::size_t>(i)];
        wl_surface_damage_buffer(t->surface, 0, band.first * n, b->width, (band.end - band.first) * n);
    }
    t->frame = wl_surface_frame(t->surface);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(t->frame), state().drawing);
    wl_callback_add_listener(t->frame, &FRAME_LISTENER, data_of(hwnd));
    wl_surface_commit(t->surface);
    b->busy = true;
    t->pending = ChangedRows{};
    frame_shown();
}

}  // namespace diridodur::platform::wayland
