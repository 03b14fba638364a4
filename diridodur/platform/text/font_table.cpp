// The font table: handles, the system font, making and releasing fonts and the glyph
// cache, the same for every engine; the engine (font_engine.h) opens, measures and
// renders the faces.
#include "diridodur/platform/text/font_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace diridodur::platform {
namespace font_table {
namespace {

using font_engine::SLOTS;
using text_compositing::Glyph;

// Slot 0 holds the system font (handle 1); user fonts use handles 2 .. MAX_FONTS + 1.
constexpr int SYSTEM_SLOT = 0;

struct FontState {
    bool system_tried = false;
    std::array<FontSlot, SLOTS> slots;
};

// Made on first use, so that text works from any static initialiser too.
FontState& state() {
    static FontState s;
    return s;
}

bool make_font(int index, const LogFont& lf) {
    FontSlot& f = state().slots[static_cast<std::size_t>(index)];
    font_engine::FaceMetrics metrics;
    if (!font_engine::open_face(index, lf, metrics)) return false;
    static_cast<font_engine::FaceMetrics&>(f) = metrics;
    f.lf = lf;
    f.code_page = &code_page(lf.char_set);
    f.glyphs.assign(256, Glyph{});
    f.used = true;
    return true;
}

void release(int index) {
    font_engine::close_face(index);
    state().slots[static_cast<std::size_t>(index)] = FontSlot{};
}

LogFont system_description() {
    LogFont lf;
    lf.height = font_engine::DEFAULT_CELL;
    lf.weight = 700;
    lf.char_set = ANSI_CHARSET;
    std::memcpy(lf.face_name, "DejaVu Sans", sizeof "DejaVu Sans");
    return lf;
}

}  // namespace

FontSlot* slot_of(FontHandle font) {
    if (font < 1 || font > SLOTS) return nullptr;
    FontSlot& f = state().slots[static_cast<std::size_t>(font - 1)];
    return f.used ? &f : nullptr;
}

const Glyph& glyph(FontHandle font, FontSlot& f, std::uint8_t byte) {
    Glyph& g = f.glyphs[byte];
    if (g.ready) return g;
    g.ready = true;  // a glyph that fails to load stays empty rather than being retried
    if (!font_engine::render_glyph(font - 1, (*f.code_page)[byte], g)) {
        g.mask.clear();
        g.width = g.rows = 0;
    }
    g.advance = std::max<std::int32_t>(g.advance, 0);
    return g;
}

}  // namespace font_table

using namespace font_table;

FontHandle create_font_indirect(const LogFont& lf) {
    for (int i = 1; i <= MAX_FONTS; ++i) {
        if (state().slots[static_cast<std::size_t>(i)].used) continue;
        return make_font(i, lf) ? i + 1 : 0;
    }
    return 0;
}

void delete_font(FontHandle font) {
    if (font == SYSTEM_SLOT + 1 || slot_of(font) == nullptr) return;
    release(font - 1);
}

FontHandle system_font() {
    FontState& s = state();
    if (!s.slots[SYSTEM_SLOT].used && !s.system_tried) {
        s.system_tried = true;
        make_font(SYSTEM_SLOT, system_description());
    }
    return s.slots[SYSTEM_SLOT].used ? SYSTEM_SLOT + 1 : 0;
}

void reset_fonts() {
    for (int i = 0; i < SLOTS; ++i) release(i);
    state().system_tried = false;
}

LogFont font_description(FontHandle font) {
    const FontSlot* f = slot_of(font);
    return f != nullptr ? f->lf : LogFont{};
}

TextExtent text_extent(FontHandle font, std::string_view text) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty()) return {};
    std::int64_t cx = 0;
    for (char ch : text) cx += glyph(font, *f, static_cast<std::uint8_t>(ch)).advance;
    return {static_cast<std::int32_t>(std::min<std::int64_t>(cx, std::numeric_limits<std::int32_t>::max())), f->cell};
}

}  // namespace diridodur::platform
