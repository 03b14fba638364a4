/*
 * Draws what the screen picker shows in the palette's place: either enlarged screen pixels with
 * the middle one framed, or one line of text. Both drawing functions set the line style and black
 * out the palette first, so the palette has to be drawn again afterwards. Positions are worked out
 * from palette_x, palette_y and the picture's stored size on each call, so they follow the
 * palette.
 */
#include "hueprobe/magnifier.h"

#include "diridodur/diridodur.h"
#include "hueprobe/hueprobe.h"

namespace hueprobe {
namespace {

using namespace diridodur;

constexpr std::int32_t WIDTH = MAGNIFIER_COLUMNS * MAGNIFIER_BLOCK;
constexpr std::int32_t HEIGHT = MAGNIFIER_ROWS * MAGNIFIER_BLOCK;

// The palette's place, which the magnifier and the line take over while picking.
void clear_palette_place() {
    const std::int32_t x = palette_x() + 1, y = palette_y() + 1;
    fill_rectangle(x, y, x + picture_info("palette", "sizex") - 1, y + picture_info("palette", "sizey") - 1,
                   palette::BLACK, palette::BLACK);
}

void block(std::int32_t x, std::int32_t y, Color c) {
    fill_rectangle(x, y, x + MAGNIFIER_BLOCK - 1, y + MAGNIFIER_BLOCK - 1, c, c);
}

// The weights add up to 1000, so the sum is compared with mid-grey 128 without a division. Pure
// red gives 76245 and counts as dark, pure green gives 149685 and counts as light.
bool is_dark(Color c) { return red_of(c) * 299 + green_of(c) * 587 + blue_of(c) * 114 < 128 * 1000; }

}  // namespace

std::int32_t magnifier_x() { return palette_x() + 1 + (picture_info("palette", "sizex") - WIDTH) / 2; }
std::int32_t magnifier_y() { return palette_y() + 1 + (picture_info("palette", "sizey") - HEIGHT) / 2; }
// The halved count rounds down before the multiplication: 25 / 2 * 6 puts the centre block 72
// pixels right of the first.
std::int32_t magnifier_centre_x() { return magnifier_x() + MAGNIFIER_COLUMNS / 2 * MAGNIFIER_BLOCK; }
std::int32_t magnifier_centre_y() { return magnifier_y() + MAGNIFIER_ROWS / 2 * MAGNIFIER_BLOCK; }

void draw_magnifier(const ScreenPatch& patch) {
    set_line_style(1, 1, 1);
    clear_palette_place();
    const std::int32_t x0 = magnifier_x(), y0 = magnifier_y();
    for (std::int32_t row = 0; row < patch.height; ++row)
        for (std::int32_t col = 0; col < patch.width; ++col)
            // Off the screen: white, the colour a pick there gives.
            block(x0 + col * MAGNIFIER_BLOCK, y0 + row * MAGNIFIER_BLOCK, patch_pixel(patch, col, row) & 0xFFFFFF);
    const std::int32_t cx = magnifier_centre_x(), cy = magnifier_centre_y();
    draw_rectangle(cx - 1, cy - 1, cx + MAGNIFIER_BLOCK, cy + MAGNIFIER_BLOCK,
                   is_dark(patch_centre(patch)) ? palette::WHITE : palette::BLACK);
}

void draw_unreadable_screen_line() {
    set_line_style(1, 1, 1);
    clear_palette_place();
    const std::string line = "Screen is private";
    // Text colour and back mode are shared drawing state, kept here and put back below.
    const Color text = get_text_color();
    const std::int32_t mode = get_back_mode();
    set_text_color(palette::WHITE);
    set_back_mode("TRANSPARENT");
    draw_text((screen_width() - text_width(line)) / 2, palette_y() + 1 + (picture_info("palette", "sizey") - text_height(line)) / 2,
              line);
    set_text_color(text);
    set_back_mode(mode == 1 ? "TRANSPARENT" : "OPAQUE");
}

}  // namespace hueprobe
