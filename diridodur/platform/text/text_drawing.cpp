// Text drawn from the font table's glyphs: unturned text from the glyph cache, turned
// text glyph by glyph from the engine, both laid out and composited by
// text_compositing.h, so every engine's text follows the same raster rules.
#include "diridodur/platform/text/font_table.h"
#include "diridodur/platform/text/text_compositing.h"

namespace diridodur::platform {
namespace {

using namespace font_table;
using namespace text_compositing;

struct TextDrawingState {
    font_engine::TurnedGlyph turned;  // the mask of a turned glyph, reused
};
TextDrawingState drawing;

}  // namespace

void render_text(Bitmap& target, FontHandle font, std::int32_t x, std::int32_t y, std::string_view text, Color fore,
                 bool opaque, Color back) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty() || !drawable(target)) return;
    std::int32_t tenths = f->lf.escapement % 3600;
    if (tenths < 0) tenths += 3600;
    auto glyph_of = [font, f](std::uint8_t byte) -> const Glyph& { return glyph(font, *f, byte); };
    if (tenths == 0) {
        draw_straight(target, *f, x, y, text, fore, opaque, back, glyph_of);
        return;
    }
    const Direction d = direction_of(tenths);
    // Turned glyphs are rendered at their own turned pen positions, so they are not cached.
    draw_rotated(target, *f, x, y, text, fore, opaque, back, d, glyph_of, [&](std::uint8_t byte, double gx, double gy) {
        font_engine::TurnedGlyph& g = drawing.turned;
        if (!font_engine::render_turned_glyph(font - 1, (*f->code_page)[byte], d, gx, gy, g) || g.width == 0) return;
        blit_mask(target, g.mask.data(), g.width, g.rows, g.x, g.y, fore, f->mono);
    });
}

}  // namespace diridodur::platform
