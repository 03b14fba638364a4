#pragma once
// A small skin registered straight into the picture store, for painter tests: every
// piece is a block of its own colour with a one-pixel edge of another, so a reference
// image shows which piece was drawn where and where each tile ends.

#include <cstdint>
#include <string>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/picture_store.h"

namespace test_skin {

// Lays pieces out left to right in the canvas rows from y = 1, as the skin loader does.
struct SkinBuilder {
    std::int32_t x = 1, y = 1, row_height = 0;

    // A w x h piece registered as the ixo reader registers one: "SIZEX" answers w - 1.
    void add(const std::string& name, std::int32_t w, std::int32_t h, diridodur::Color fill, diridodur::Color edge) {
        if (x + w + 1 > diridodur::CANVAS_WIDTH) {
            x = 1;
            y += row_height + 1;
            row_height = 0;
        }
        for (std::int32_t i = 1; i <= w; ++i)
            for (std::int32_t j = 1; j <= h; ++j)
                diridodur::set_canvas_pixel(x + i, y + j, i == 1 || j == 1 || i == w || j == h ? edge : fill);
        diridodur::register_picture(name, x, y, x + w, y + h);
        x += w + 1;
        if (h > row_height) row_height = h;
    }
};

inline diridodur::Color rgb(int r, int g, int b) { return diridodur::make_color(r, g, b); }

// The twelve button and check-box pieces: sizes tell large from small, the fill colour
// tells the state (1 grey, 2 yellow, 3 green), the edge tells buttons (blue) from check
// boxes (purple).
inline void add_button_pieces(SkinBuilder& skin) {
    const diridodur::Color fill[] = {rgb(150, 150, 150), rgb(240, 220, 40), rgb(40, 180, 60)};
    for (int state = 1; state <= 3; ++state) {
        const std::string s = std::to_string(state);
        skin.add("btns" + s, 24, 14, fill[state - 1], rgb(30, 60, 220));
        skin.add("btnl" + s, 40, 22, fill[state - 1], rgb(30, 60, 220));
        skin.add("chks" + s, 12, 12, fill[state - 1], rgb(160, 40, 200));
        skin.add("chkl" + s, 18, 18, fill[state - 1], rgb(160, 40, 200));
    }
}

// The eighteen window pieces, all size x size pixels ("SIZEX" = "SIZEY" = size - 1),
// each in its own colour.
inline void add_window_pieces(SkinBuilder& skin, std::int32_t size) {
    struct Piece {
        const char* name;
        diridodur::Color fill;
    };
    const Piece pieces[] = {
        {"upleft", rgb(200, 40, 40)},          {"upmiddle", rgb(230, 120, 40)},     {"uptransection", rgb(230, 200, 40)},
        {"middleleft", rgb(120, 200, 40)},     {"downleft", rgb(40, 160, 80)},      {"up2left", rgb(90, 90, 110)},
        {"up2middle", rgb(120, 120, 140)},     {"up2transection", rgb(150, 150, 170)}, {"middle2left", rgb(80, 110, 90)},
        {"down2left", rgb(60, 80, 70)},        {"upmiddle2", rgb(40, 160, 200)},    {"upright", rgb(40, 80, 220)},
        {"middleright", rgb(110, 40, 220)},    {"downmiddle", rgb(200, 40, 200)},   {"downright", rgb(220, 40, 120)},
        {"btnminimize", rgb(250, 250, 250)},   {"btnmaximize", rgb(180, 250, 250)}, {"btnexit", rgb(250, 60, 60)},
    };
    for (const Piece& p : pieces) skin.add(p.name, size, size, p.fill, rgb(20, 20, 20));
}

}  // namespace test_skin
