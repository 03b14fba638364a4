/*
 * Turns skin piece sizes and a requested window size into tile counts and the size of the frame
 * really drawn, and cuts a title to the room left over. Counts come first and the frame size is
 * rebuilt from them, so it follows whole tiles rather than the request.
 */
#include "diridodur/objects/window_frame_layout_internal.h"

#include <algorithm>

#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them

namespace diridodur {

FrameLayout window_frame_layout(const FramePieces& p, std::int32_t width, std::int32_t height) {
    FrameLayout f;
    const std::int32_t buttons = add32(add32(p.minimize.sx, p.maximize.sx), p.exit.sx);
    f.button_tiles = add32(div32(buttons, p.button_area.sx), 3);
    const std::int32_t button_area = mul32(f.button_tiles, p.button_area.sx);
    f.room = sub32(sub32(sub32(sub32(width, p.upper_left.sx), p.title_end.sx), p.upper_right.sx), button_area);
    f.inner_height = sub32(sub32(height, p.upper_right.sy), p.lower_right.sy);
    // Negative room is not clamped: room -40 with 10-pixel tiles gives -4, which draws nothing but
    // still pulls frame_width in.
    f.title_tiles = div32(f.room, p.title_tile.sx);
    f.right_tiles = div32(f.inner_height, p.right_edge.sy);
    f.frame_width = add32(add32(add32(add32(p.upper_left.sx, mul32(f.title_tiles, p.title_tile.sx)), p.title_end.sx),
                                button_area),
                          p.upper_right.sx);
    f.frame_height = add32(add32(p.upper_right.sy, mul32(f.right_tiles, p.right_edge.sy)), p.lower_right.sy);
    f.left_tiles = add32(div32(sub32(f.inner_height, p.lower_left.sy), p.left_edge.sy), 3);
    // Measured from frame_width, so it must follow that sum.
    f.bottom_tiles = div32(sub32(sub32(f.frame_width, p.lower_left.sx), p.lower_right.sx), p.bottom_edge.sx);
    return f;
}

std::string shown_title(const std::string& title, std::int32_t title_width, std::int32_t room, std::int32_t a_width) {
    if (title_width <= room) return title;
    // Wide enough to hold any difference of two 32-bit values without overflow.
    const std::int64_t over = std::int64_t{title_width} - room;
    const std::int64_t k = static_cast<std::int64_t>(title.size()) - (a_width == 0 ? 0 : over / a_width) - 2;
    // Also catches negative k, which as a size_t would keep the whole title.
    if (k <= 1) return "..";
    // Only a negative a_width can push k past the length.
    return title.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(k, static_cast<std::int64_t>(title.size())))) + "..";
}

}  // namespace diridodur
