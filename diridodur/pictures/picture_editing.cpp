#include "diridodur/pictures/picture_editing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/pictures/picture_rows_internal.h"  // a picture's drawn area in canvas rows
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas rows, and removing an entry

namespace diridodur {
namespace {

// The canvas part of the current picture's drawn area.
CanvasArea current_drawn_area() { return in_canvas(drawn_area(current_picture_rect())); }

// Calls f(row pointer, count) for each canvas row of the area, the pointer at its
// first column.
template <class F>
void for_each_row(const CanvasArea& a, F f) {
    if (a.i0 > a.i1) return;
    const std::size_t n = static_cast<std::size_t>(a.i1 - a.i0 + 1);
    for (std::int64_t j = a.j0; j <= a.j1; ++j) f(canvas_row(static_cast<std::int32_t>(j)) + (a.i0 - 1), n);
}

// One component times the factor, clamped, to the nearest integer with halves to even.
std::uint32_t scaled(std::int32_t v, double factor) {
    double x = v * factor;
    if (x >= 255) x = 255;
    else if (x <= 0) x = 0;
    if (std::isnan(x)) return 0;  // a NaN percent: no number to keep
    return static_cast<std::uint32_t>(std::nearbyint(x));
}

}  // namespace

void adjust_channels(const std::string& name, const std::string& channel, double percent) {
    const double factor = percent / 100;
    find_picture(name);
    const bool all = same_word(channel, "ALL");
    const bool red = all || same_word(channel, "RED");
    const bool green = all || same_word(channel, "GREEN");
    const bool blue = all || same_word(channel, "BLUE");
    // Every component value maps the same way, so each channel's answers are made once.
    std::array<std::array<Color, 256>, 3> table{};
    for (std::int32_t v = 0; v < 256; ++v) {
        const std::uint32_t s = scaled(v, factor);
        table[0][v] = red ? s : static_cast<Color>(v);
        table[1][v] = (green ? s : static_cast<Color>(v)) << 8;
        table[2][v] = (blue ? s : static_cast<Color>(v)) << 16;
    }
    for_each_row(current_drawn_area(), [&](Color* p, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            const Color c = p[k];
            p[k] = table[0][c & 0xFF] | table[1][(c >> 8) & 0xFF] | table[2][(c >> 16) & 0xFF];
        }
    });
}

void replace_color(const std::string& name, Color old_colour, Color new_colour) {
    find_picture(name);
    for_each_row(current_drawn_area(), [&](Color* p, std::size_t n) { std::replace(p, p + n, old_colour, new_colour); });
}

void flip_picture(const std::string& name, const std::string& mode) {
    find_picture(name);
    const PictureRect r = current_picture_rect();
    if (same_word(mode, "COLOR")) {
        for_each_row(current_drawn_area(), [](Color* p, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) p[k] = ~p[k] & 0xFFFFFF;
        });
        return;
    }
    const bool horizontal = same_word(mode, "HORIZONTALY");
    if (!horizontal && !same_word(mode, "VERTICALY")) return;
    // Columns x1 + 1 .. x2 and rows y1 + 1 .. y2: the drawn area but its last column and row.
    const std::int64_t i0 = std::int64_t{r.x1} + 1, i1 = r.x2, j0 = std::int64_t{r.y1} + 1, j1 = r.y2;
    if (i0 > i1 || j0 > j1) return;
    const bool inside = i0 >= 1 && j0 >= 1 && i1 <= CANVAS_WIDTH && j1 <= CANVAS_HEIGHT;
    if (inside && horizontal) {
        for (std::int64_t j = j0; j <= j1; ++j) {
            Color* row = canvas_row(static_cast<std::int32_t>(j));
            std::reverse(row + (i0 - 1), row + i1);
        }
        return;
    }
    if (inside) {
        const std::size_t n = static_cast<std::size_t>(i1 - i0 + 1);
        for (std::int64_t j = j0, k = j1; j < k; ++j, --k) {
            Color* a = canvas_row(static_cast<std::int32_t>(j)) + (i0 - 1);
            std::swap_ranges(a, a + n, canvas_row(static_cast<std::int32_t>(k)) + (i0 - 1));
        }
        return;
    }
    // Partly outside the canvas: a partner outside reads as black and takes no pixel.
    // Only pairs with a point in the canvas can change anything.
    auto swap = [](std::int64_t ai, std::int64_t aj, std::int64_t bi, std::int64_t bj) {
        const Color a = get_canvas_pixel(static_cast<std::int32_t>(ai), static_cast<std::int32_t>(aj));
        const Color b = get_canvas_pixel(static_cast<std::int32_t>(bi), static_cast<std::int32_t>(bj));
        set_canvas_pixel(static_cast<std::int32_t>(ai), static_cast<std::int32_t>(aj), b);
        set_canvas_pixel(static_cast<std::int32_t>(bi), static_cast<std::int32_t>(bj), a);
    };
    const CanvasArea c = in_canvas(CanvasArea{i0, j0, i1, j1});
    if (horizontal) {
        const std::int64_t m = std::int64_t{r.x1} + r.x2 + 1;  // i and m - i are partners
        for (std::int64_t j = c.j0; j <= c.j1; ++j)
            for (std::int64_t i = c.i0; i <= c.i1; ++i)
                if (i < m - i || m - i < c.i0 || m - i > c.i1) swap(i, j, m - i, j);
    } else {
        const std::int64_t m = std::int64_t{r.y1} + r.y2 + 1;
        for (std::int64_t j = c.j0; j <= c.j1; ++j)
            for (std::int64_t i = c.i0; i <= c.i1; ++i)
                if (j < m - j || m - j < c.j0 || m - j > c.j1) swap(i, j, i, m - j);
    }
}

void delete_picture(const std::string& name) {
    find_picture(name);
    for_each_row(current_drawn_area(), [](Color* p, std::size_t n) { std::fill(p, p + n, Color{0}); });
    remove_picture_entry(name);
}

}  // namespace diridodur
