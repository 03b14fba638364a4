#include "diridodur/platform/text/freetype/font_internal.h"
#include "diridodur/platform/text/text_compositing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace diridodur::platform {
namespace {

using namespace font_internal;
using namespace text_compositing;

struct TextDrawingState {
    std::vector<std::uint8_t> scratch;  // the mask of a rotated glyph, reused
};
TextDrawingState drawing;

// A rotated glyph is rendered through FreeType's transform at its turned pen position
// (with the sub-pixel remainder), so rotated glyphs are not cached.
void draw_rotated_glyph(Bitmap& t, FontSlot& f, FT_Matrix& rotate, std::uint8_t byte, double gx, double gy,
                        Color fore) {
    const double fx = std::floor(gx);
    const double fy = std::floor(gy);
    FT_Vector delta{std::lround((gx - fx) * 64), -std::lround((gy - fy) * 64)};
    FT_Set_Transform(f.face, &rotate, &delta);
    if (!load_rendered(f, glyph_index(f, (*f.code_page)[byte]))) return;
    std::int32_t w = 0, h = 0;
    if (!copy_mask(f.face->glyph->bitmap, drawing.scratch, w, h) || w == 0) return;
    blit_mask(t, drawing.scratch.data(), w, h, static_cast<std::int64_t>(fx) + f.face->glyph->bitmap_left,
              static_cast<std::int64_t>(fy) - f.face->glyph->bitmap_top, fore, f.mono);
}

}  // namespace

void render_text(Bitmap& target, FontHandle font, std::int32_t x, std::int32_t y, std::string_view text, Color fore,
                 bool opaque, Color back) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty() || !drawable(target)) return;
    std::int32_t tenths = f->lf.escapement % 3600;
    if (tenths < 0) tenths += 3600;
    auto glyph_of = [f](std::uint8_t byte) -> const Glyph& { return glyph(*f, byte); };
    if (tenths == 0) {
        draw_straight(target, *f, x, y, text, fore, opaque, back, glyph_of);
        return;
    }
    const Direction d = direction_of(tenths);
    // The turn after fontconfig's slant; FreeType's y axis points up, so counter-clockwise
    // is +angle.
    const double m[4] = {d.c * f->shape.xx - d.s * f->shape.yx, d.c * f->shape.xy - d.s * f->shape.yy,
                         d.s * f->shape.xx + d.c * f->shape.yx, d.s * f->shape.xy + d.c * f->shape.yy};
    FT_Matrix rotate{std::lround(m[0]), std::lround(m[1]), std::lround(m[2]), std::lround(m[3])};
    draw_rotated(target, *f, x, y, text, fore, opaque, back, d, glyph_of, [&](std::uint8_t byte, double gx, double gy) {
        draw_rotated_glyph(target, *f, rotate, byte, gx, gy, fore);
    });
}

}  // namespace diridodur::platform
