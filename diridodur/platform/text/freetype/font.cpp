/*
 * Keeps the table of made fonts and turns a LogFont into a sized FreeType face with the metrics
 * that drawing needs. One process-wide state holds the library and the slots; a handle is the
 * slot's index plus one, which leaves 0 to mean no font. Creating a font starts the libraries on
 * first use, looks up a face, chooses its size and fills a free slot, and later calls reach that
 * slot through slot_of. The system font is made on first request and cannot be deleted, only reset
 * with the others.
 */
#include "diridodur/platform/text/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "diridodur/platform/text/freetype/font_internal.h"

namespace diridodur::platform {
namespace font_internal {
namespace {

// Slot 0 holds the system font (handle 1); user fonts use handles 2 .. MAX_FONTS + 1.
constexpr int SYSTEM_SLOT = 0;

// `started` says that start-up was attempted, `library` whether it worked. `system_tried` likewise
// stops a failed system font from being looked up again on every request.
struct FontState {
    bool started = false;
    FT_Library library = nullptr;
    bool system_tried = false;
    std::array<FontSlot, MAX_FONTS + 1> slots;
};

FontState& state() {
    static FontState s;
    return s;
}

// Releases FreeType and fontconfig at exit, so leak checkers see a clean process.
void finish() {
    FontState& s = state();
    // Faces go before the library: FT_Done_FreeType frees those still open, and the slots would be
    // left with dangling pointers.
    for (FontSlot& f : s.slots) {
        if (f.face != nullptr) FT_Done_Face(f.face);
        f = FontSlot{};
    }
    if (s.library != nullptr) FT_Done_FreeType(s.library);
    s.library = nullptr;
    FcFini();
}

bool start(FontState& s) {
    if (!s.started) {
        s.started = true;
        FcInit();
        if (FT_Init_FreeType(&s.library) != 0) s.library = nullptr;
        // Registered after state() has built its static, so finish runs before that static is
        // destroyed.
        std::atexit(finish);
    }
    return s.library != nullptr;
}

}  // namespace

// Handle 5 gives slots[4]. The range is checked before the subtraction is used as an index, and an
// unused slot counts as no font.
FontSlot* slot_of(FontHandle font) {
    if (font < 1 || font > MAX_FONTS + 1) return nullptr;
    FontSlot& f = state().slots[static_cast<std::size_t>(font - 1)];
    return f.used ? &f : nullptr;
}

}  // namespace font_internal

namespace {

using namespace font_internal;

// The slot is written only after the last step that can fail, so a false return leaves it unused.
// On success the slot owns the face.
bool make_font(FontState& s, int index, const LogFont& lf) {
    if (!start(s)) return false;
    FoundFace found = find_face(s.library, lf);
    if (found.face == nullptr) return false;
    FT_Face face = found.face;
    // FreeType activates a Unicode charmap by itself when the face has one; otherwise the first
    // charmap is taken.
    if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);

    std::int64_t asc = 0, desc = 0;
    face_extent(face, asc, desc);
    const std::int64_t upem = face->units_per_EM;
    const Sizing z = choose_size(asc, desc, upem, lf.height);
    // At 72 dpi a point is a pixel, so a size of 1024 in 26.6 means 16 pixels. The width of 0
    // follows the height.
    if (FT_Set_Char_Size(face, 0, z.size, 72, 72) != 0) {
        FT_Done_Face(face);
        return false;
    }

    FontSlot& f = s.slots[static_cast<std::size_t>(index)];
    f.lf = lf;
    f.face = face;
    f.code_page = &code_page(lf.char_set);
    f.ascent = z.ascent;
    f.cell = z.cell;
    f.mono = lf.quality != ANTIALIASED_QUALITY && lf.quality != CLEARTYPE_QUALITY;
    f.load_flags = FT_LOAD_NO_BITMAP | (f.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    f.render_mode = f.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    f.embolden = found.embolden;
    f.shape = found.shape;
    f.symbol_map = face->charmap == nullptr || face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    const double px_per_unit = static_cast<double>(z.size) / 64.0 / static_cast<double>(upem);
    const double box = static_cast<double>(std::max({std::abs(face->bbox.xMin), std::abs(face->bbox.xMax),
                                                      std::abs(face->bbox.yMin), std::abs(face->bbox.yMax)}));
    f.reach = std::max(2.0 * box * px_per_unit, 4.0 * f.cell) + 8;
    line_metrics(f, upem, px_per_unit);
    f.glyphs.assign(256, Glyph{});
    f.used = true;
    return true;
}

LogFont system_description() {
    LogFont lf;
    lf.height = DEFAULT_CELL;
    lf.weight = 700;
    lf.char_set = ANSI_CHARSET;
    std::memcpy(lf.face_name, "DejaVu Sans", sizeof "DejaVu Sans");
    return lf;
}

}  // namespace

// Starts at slot 1, as slot 0 belongs to the system font. Only the first free slot is tried; 0
// means a full table or a failed font.
FontHandle create_font_indirect(const LogFont& lf) {
    FontState& s = state();
    for (int i = 1; i <= MAX_FONTS; ++i) {
        if (s.slots[static_cast<std::size_t>(i)].used) continue;
        return make_font(s, i, lf) ? i + 1 : 0;
    }
    return 0;
}

// The freed slot can be filled by the next create_font_indirect, which then returns the same
// handle number again.
void delete_font(FontHandle font) {
    if (font == SYSTEM_SLOT + 1) return;
    FontSlot* f = slot_of(font);
    if (f == nullptr) return;
    FT_Done_Face(f->face);
    *f = FontSlot{};
}

FontHandle system_font() {
    FontState& s = state();
    if (!s.slots[SYSTEM_SLOT].used && !s.system_tried) {
        s.system_tried = true;
        make_font(s, SYSTEM_SLOT, system_description());
    }
    return s.slots[SYSTEM_SLOT].used ? SYSTEM_SLOT + 1 : 0;
}

// Every handle becomes invalid, the system font's too, but the library stays open. Clearing
// system_tried lets system_font make its font anew.
void reset_fonts() {
    FontState& s = state();
    for (FontSlot& f : s.slots) {
        if (f.face != nullptr) FT_Done_Face(f.face);
        f = FontSlot{};
    }
    s.system_tried = false;
}

LogFont font_description(FontHandle font) {
    const FontSlot* f = slot_of(font);
    return f != nullptr ? f->lf : LogFont{};
}

TextExtent text_extent(FontHandle font, std::string_view text) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty()) return {};
    const std::int64_t cx = text_width(*f, text);
    // The width is summed in 64 bits and capped rather than wrapped. Empty text has returned above
    // with a height of 0, not the cell's.
    return {static_cast<std::int32_t>(std::min<std::int64_t>(cx, std::numeric_limits<std::int32_t>::max())), f->cell};
}


}  // namespace diridodur::platform
