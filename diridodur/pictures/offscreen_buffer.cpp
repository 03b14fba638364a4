/*
 * Lets drawing collect in a memory bitmap and reach the surface in one transfer. One buffer at
 * most exists, held in st: begin_offscreen fills it from the surface, draw_picture_offscreen draws
 * into it, and end_offscreen copies it back, frees it and presents. Code that writes pixels itself
 * brackets its work with begin_composition and finish_composition, which pick the buffer while it
 * is open and the surface otherwise.
 */
#include "diridodur/pictures/offscreen_buffer.h"

#include <algorithm>

#include "diridodur/pictures/offscreen_buffer_internal.h"
#include "diridodur/pictures/picture_rows_internal.h"  // a picture's drawn area in canvas rows
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/raster/device_context.h"

namespace diridodur {
namespace {

struct OffscreenState {
    bool open = false;
    platform::Hdc source = 0;  // the surface's context when the buffer was made
    platform::Hdc buffer = 0;
    platform::HBitmap bitmap = 0;
    // The bitmap the buffer's context held at first, put back before that context is deleted.
    platform::HBitmap replaced = 0;
};
OffscreenState st;

// The order matters: a bitmap still selected into a context cannot be deleted, so the first one
// goes back in before the rest is freed.
void release_buffer() {
    platform::select_bitmap(st.buffer, st.replaced);
    platform::delete_dc(st.buffer);
    platform::delete_bitmap(st.bitmap);
    st = OffscreenState{};
}

}  // namespace

void begin_offscreen() {
    if (st.open) return;  // the open buffer keeps what was drawn into it
    st.open = true;
    st.source = surface_dc();
    st.buffer = platform::create_compatible_dc(st.source);
    st.bitmap = platform::create_compatible_bitmap(st.source, platform::get_device_caps(st.source, platform::HORZRES),
                                                   platform::get_device_caps(st.source, platform::VERTRES));
    st.replaced = platform::select_bitmap(st.buffer, st.bitmap);
    // Starting from the surface's picture keeps the parts nobody draws on unchanged when
    // everything is copied back.
    platform::bit_blt(st.buffer, 0, 0, screen_width(), screen_height(), st.source, 0, 0, platform::SRCCOPY);
}

platform::Hdc offscreen_dc() { return st.open ? st.buffer : 0; }

bool offscreen_open() { return st.open; }

void draw_picture_offscreen(const std::string& name, std::int32_t x, std::int32_t y) {
    // Called for its effect, not its result: it makes the named picture the current one, whose
    // rectangle is read below. This happens even with no buffer open.
    find_picture(name);
    platform::Bitmap* pixels = st.open ? platform::dc_target(st.buffer) : nullptr;
    if (!pixels) return;
    const PictureRect r = current_picture_rect();
    // The offsets move canvas positions to buffer positions: a picture stored from x1 = 300 and
    // drawn at x = 10 shifts by -290. They are 64-bit because the difference of two 32-bit values
    // can overflow.
    put_canvas_area(*pixels, pixels->width, pixels->height, drawn_area(r), std::int64_t{x} - r.x1,
                    std::int64_t{y} - r.y1, transparency_enabled(), transparent_color());
}

void end_offscreen() {
    if (!st.open) return;
    // Copied to the context saved at the start, and before the release, which clears both handles.
    platform::bit_blt(st.source, 0, 0, screen_width(), screen_height(), st.buffer, 0, 0, platform::SRCCOPY);
    release_buffer();
    platform::present_now();
}

void reset_offscreen_state() {
    // Release only what is still ours: a platform reset may have handed the numbers on.
    const bool ours = st.open && st.bitmap != 0 && platform::bitmap_pixels(st.bitmap) != nullptr &&
                      platform::dc_target(st.buffer) == platform::bitmap_pixels(st.bitmap);
    if (ours) release_buffer();
    // Handles that are no longer ours are forgotten without being freed.
    st = OffscreenState{};
}

// Without a target the pixels stay null and the caller has nothing to draw on.
Composition begin_composition(bool surface_area) {
    Composition c;
    if (st.open) {
        c.in_buffer = true;
        c.pixels = platform::dc_target(st.buffer);
        if (c.pixels) {
            c.width = c.pixels->width;
            c.height = c.pixels->height;
        }
        return c;
    }
    const platform::Hdc dc = surface_dc();
    c.pixels = platform::dc_target(dc);
    if (!c.pixels) return c;
    // A buffer would be display-sized; what it carries back is also bounded by the
    // window's pixels and, for a whole-surface transfer, by W x H.
    std::int64_t w = std::min<std::int64_t>(c.pixels->width, platform::get_device_caps(dc, platform::HORZRES));
    std::int64_t h = std::min<std::int64_t>(c.pixels->height, platform::get_device_caps(dc, platform::VERTRES));
    if (surface_area) {
        // Judged before the clamping below, which would hide a surface larger than the area: 1280
        // wide against 1024 gives false, and the width becomes 1024.
        c.whole_surface = screen_width() <= w && screen_height() <= h;
        w = std::clamp<std::int64_t>(screen_width(), 0, w);
        h = std::clamp<std::int64_t>(screen_height(), 0, h);
    }
    c.width = static_cast<std::int32_t>(std::max<std::int64_t>(w, 0));
    c.height = static_cast<std::int32_t>(std::max<std::int64_t>(h, 0));
    return c;
}

void finish_composition(const Composition& c) {
    // Work in the buffer is not presented here; it shows when end_offscreen copies it back.
    if (!c.in_buffer && c.pixels) platform::present_now();
}

}  // namespace diridodur
