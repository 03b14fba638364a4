/*
 * Draws and measures 8-bit text with FreeType, on faces that fontconfig finds.
 * create_font_indirect goes through make_font, which finds a face, chooses a size and fills one
 * slot of the shared FontState; the handle given out is the slot's index plus one. Drawing and
 * measuring turn the handle back into its slot and share the glyph cache there, which is filled as
 * bytes are first met. Rotated text takes its advances from that cache but renders its shapes
 * anew. The state has no lock, and drawing changes the face's transform, so calls must not
 * overlap.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/code_page.h"

namespace platform {
namespace {

constexpr std::int32_t DEFAULT_CELL = 16;
// Larger heights are clamped so that a wild argument cannot ask for huge glyph masks.
constexpr std::int64_t MAX_HEIGHT = 1000;
// No glyph of a sane font at MAX_HEIGHT comes near this; a larger bitmap is dropped.
constexpr std::int64_t MAX_GLYPH_PIXELS = std::int64_t{4096} * 4096;
constexpr FT_Fixed ONE = 0x10000;  // 1.0 in 16.16

// One byte's glyph as the unrotated text draws it.
struct Glyph {
    bool ready = false;
    std::int32_t left = 0;  // mask column 0 relative to the pen
    std::int32_t top = 0;   // mask row 0 above the baseline
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::int32_t advance = 0;        // whole pixels, hinted
    std::vector<std::uint8_t> mask;  // rows x width coverage, 0 or 255 when monochrome
};

// A font in use owns its FT_Face, which has to be released by FT_Done_Face before the slot is
// overwritten, since assigning an empty FontSlot only drops the pointer.
struct FontSlot {
    bool used = false;
    LogFont lf{};
    FT_Face face = nullptr;
    const CodePage* code_page = nullptr;
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
    bool mono = true;
    FT_Int32 load_flags = 0;
    FT_Render_Mode render_mode = FT_RENDER_MODE_MONO;
    bool embolden = false;     // fontconfig asks for synthetic bold
    bool symbol_map = false;   // symbol faces keep their characters at U+F000 + byte
    FT_Matrix shape{ONE, 0, 0, ONE};  // fontconfig's synthetic slant, if any
    double reach = 0;          // how far a glyph's pixels may lie from its pen position
    std::int32_t underline_top = 0, underline_size = 0;  // rows below the cell top
    std::int32_t strike_top = 0, strike_size = 0;
    std::vector<Glyph> glyphs;  // 256, indexed by text byte
};

// Slot 0 holds the system font (handle 1); user fonts use handles 2 .. MAX_FONTS + 1.
constexpr int SYSTEM_SLOT = 0;

struct FontState {
    bool started = false;
    FT_Library library = nullptr;
    bool system_tried = false;
    std::array<FontSlot, MAX_FONTS + 1> slots;
    std::vector<std::uint8_t> scratch;  // the mask of a rotated glyph, reused
};

FontState& state() {
    static FontState s;
    return s;
}

// Releases FreeType and fontconfig at exit, so leak checkers see a clean process.
void finish() {
    FontState& s = state();
    // Faces go before the library that made them, because FT_Done_FreeType destroys the faces
    // still open and a later FT_Done_Face would touch freed memory.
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
        // Marked before the attempt, so a failed start is not repeated and finish is registered
        // once.
        s.started = true;
        FcInit();
        if (FT_Init_FreeType(&s.library) != 0) s.library = nullptr;
        // The static FontState was constructed before this registration, so at exit finish runs
        // before its destructor and still finds the slots intact.
        std::atexit(finish);
    }
    return s.library != nullptr;
}

FontSlot* slot_of(FontHandle font) {
    // Handle 0, the failure value, is refused here along with handles out of range; the highest
    // valid one is MAX_FONTS + 1, in the last slot.
    if (font < 1 || font > MAX_FONTS + 1) return nullptr;
    FontSlot& f = state().slots[static_cast<std::size_t>(font - 1)];
    return f.used ? &f : nullptr;
}

// ---- finding the face ----

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The face name field need not be terminated; its bytes are text in the font's code page.
std::string face_name_utf8(const LogFont& lf) {
    const CodePage& cp = code_page(lf.char_set);
    std::string name;
    for (std::size_t i = 0; i < sizeof lf.face_name && lf.face_name[i] != 0; ++i)
        append_utf8(name, cp[static_cast<std::uint8_t>(lf.face_name[i])]);
    return name;
}

FT_Face open_face(FT_Library library, FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    // The string belongs to the pattern, so the pattern must outlive the FT_New_Face call below.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) return nullptr;
    // Sizing and synthetic styles work on outlines, and units_per_EM later serves as a divisor, so
    // bitmap-only faces and a zero em are turned down here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

struct FoundFace {
    FT_Face face = nullptr;
    bool embolden = false;
    FT_Matrix shape{ONE, 0, 0, ONE};
};

void read_synthesis(FcPattern* font, FoundFace& found) {
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) found.embolden = embolden != FcFalse;
    FcMatrix* m = nullptr;
    if (FcPatternGetMatrix(font, FC_MATRIX, 0, &m) == FcResultMatch && m != nullptr) {
        // The clamp keeps odd configuration values within range of the 16.16 conversion; a slant
        // of 0.2 becomes 13107.
        auto fixed = [](double v) { return static_cast<FT_Fixed>(std::lround(std::clamp(v, -4.0, 4.0) * ONE)); };
        found.shape = FT_Matrix{fixed(m->xx), fixed(m->xy), fixed(m->yx), fixed(m->yy)};
    }
}

// fontconfig always offers its best match for a name, weight and slant; when that file
// cannot be used, the rest of its sorted list is tried.
FoundFace find_face(FT_Library library, const LogFont& lf) {
    // The caller owns the returned face; a null face means that no candidate could be opened.
    FoundFace found;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return found;
    const std::string name = face_name_utf8(lf);
    // Family order is preference order, so the asked name must be added before the generic family
    // below.
    if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if ((lf.pitch_and_family & 3) == 1) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    switch (lf.pitch_and_family & 0xF0) {  // the family kind, as a generic fallback after the name
        case 0x10: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("serif")); break;
        case 0x20: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif")); break;
        case 0x30: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace")); break;
        default: break;
    }
    // Zero or less means no preference and is taken as normal, 400; the upper bound is the top of
    // the OpenType scale.
    const int weight = lf.weight <= 0 ? 400 : std::min<std::int32_t>(lf.weight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.italic != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before matching: the first applies the configured rules, the
    // second fills in values that are still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        found.face = open_face(library, match);
        if (found.face != nullptr) read_synthesis(match, found);
        FcPatternDestroy(match);
    }
    if (found.face == nullptr) {
        if (FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
            for (int i = 0; i < set->nfont && found.face == nullptr; ++i) found.face = open_face(library, set->fonts[i]);
            FcFontSetDestroy(set);
        }
    }
    FcPatternDestroy(pattern);
    return found;
}

// ---- metrics ----

// round(units * size / upem) with size in 26.6 pixels, halves rounded up; units >= 0.
std::int64_t scaled(std::int64_t units, std::int64_t size, std::int64_t upem) {
    // Doubling numerator and denominator gives the rounding half without fractions. With 1901
    // units, a size of 1024 (16 pixels) and an em of 2048 this is 4024320 / 262144, or 15, for an
    // exact 14.85.
    return (2 * units * size + 64 * upem) / (128 * upem);
}

struct Sizing {
    FT_F26Dot6 size = 64;
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
};

// The cell is the rounded ascender plus the rounded descender. A cell height is met
// exactly by a fractional size near the plain proportion; an em height is the size.
Sizing choose_size(std::int64_t asc, std::int64_t desc, std::int64_t upem, std::int32_t height) {
    constexpr std::int64_t MIN_SIZE = 64;  // one pixel: FreeType refuses smaller
    constexpr std::int64_t MAX_SIZE = 64 * 4 * MAX_HEIGHT;
    // Height 0 takes the default cell. The sign then decides the meaning: positive is the whole
    // cell, negative the em.
    std::int64_t h = height == 0 ? DEFAULT_CELL : std::clamp<std::int64_t>(height, -MAX_HEIGHT, MAX_HEIGHT);
    Sizing z;
    if (h < 0) {
        // For an ascent of 1901, a descent of 483 and an em of 2048, height -16 gives size 1024,
        // ascent 15 and descent 4, so the cell is 19.
        z.size = static_cast<FT_F26Dot6>(-h * 64);
        z.ascent = static_cast<std::int32_t>(scaled(asc, z.size, upem));
        z.cell = std::max<std::int32_t>(1, z.ascent + static_cast<std::int32_t>(scaled(desc, z.size, upem)));
        return z;
    }
    auto cell_at = [&](std::int64_t size) { return scaled(asc, size, upem) + scaled(desc, size, upem); };
    // Height 16 on a face with ascent 1901, descent 483 and em 2048 gives 2098344 / 2384 = 880, or
    // 13.75 pixels, where ascent 13 and descent 3 already make 16. The divisor has been brought to
    // at least upem / 4 by face_extent.
    const std::int64_t plain = std::clamp<std::int64_t>((h * 64 * upem + (asc + desc) / 2) / (asc + desc), MIN_SIZE, MAX_SIZE);
    std::int64_t best = plain;
    bool exact = cell_at(plain) == h;
    // The two parts round separately, so the plain size can miss the height by a row. The search
    // moves outwards up to 256 steps, 4 pixels, so the nearest exact size wins, the smaller one
    // first when both sides are equally near.
    for (std::int64_t step = 1; step <= 256 && !exact; ++step) {
        for (std::int64_t size : {plain - step, plain + step}) {
            if (size >= MIN_SIZE && size <= MAX_SIZE && cell_at(size) == h) {
                best = size;
                exact = true;
                break;
            }
        }
    }
    z.size = static_cast<FT_F26Dot6>(best);
    // The cell is the asked height even when no size met it exactly; the ascent is then capped so
    // that the baseline does not fall below the cell.
    z.cell = static_cast<std::int32_t>(h);
    z.ascent = static_cast<std::int32_t>(std::min<std::int64_t>(scaled(asc, best, upem), h));
    return z;
}

// Ascender and descender in font units, both >= 0, from the face or, when the face's
// own numbers are unusable, its bounding box or the usual 80/20 split of the em.
void face_extent(FT_Face face, std::int64_t& asc, std::int64_t& desc) {
    const std::int64_t upem = face->units_per_EM;
    asc = std::max<std::int64_t>(0, face->ascender);
    desc = std::max<std::int64_t>(0, -static_cast<std::int64_t>(face->descender));
    // Less than a quarter of the em is taken as missing numbers and the bounding box is tried. Too
    // large a sum skips that step and goes straight to the split, 800 and 200 for an em of 1000.
    if (asc + desc < upem / 4) {
        asc = std::max<std::int64_t>(0, face->bbox.yMax);
        desc = std::max<std::int64_t>(0, -static_cast<std::int64_t>(face->bbox.yMin));
    }
    if (asc + desc < upem / 4 || asc + desc > upem * 4) {
        asc = upem * 4 / 5;
        desc = upem - asc;
    }
}

// Underline and strike-out bars in rows below the cell top, from the face's own
// positions (the underline's is its centre, the strike-out's its top edge).
void line_metrics(FontSlot& f, std::int64_t upem, double px_per_unit) {
    const double thickness = std::max(1.0, std::round(std::max<double>(f.face->underline_thickness, 0) * px_per_unit));
    double under = -static_cast<double>(f.face->underline_position) * px_per_unit;  // centre below the baseline
    if (f.face->underline_position == 0) under = 0.1 * upem * px_per_unit;
    double strike_pos = 0.25 * upem * px_per_unit;  // above the baseline
    double strike_size = thickness;
    // Version 0xFFFF marks a face without a usable OS/2 table; the defaults above then stand, as
    // they do for a strike-out size of 0.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        strike_pos = os2->yStrikeoutPosition * px_per_unit;
        strike_size = std::max(1.0, std::round(os2->yStrikeoutSize * px_per_unit));
    }
    // A bar takes at most a quarter of the cell but at least one row. As the cell is at least 1,
    // cell minus bar size cannot go below 0, which std::clamp needs for its bounds.
    const std::int32_t size_limit = std::max<std::int32_t>(1, f.cell / 4);
    f.underline_size = std::min<std::int32_t>(size_limit, static_cast<std::int32_t>(thickness));
    f.underline_top = std::clamp<std::int32_t>(f.ascent + static_cast<std::int32_t>(std::lround(under - thickness / 2)),
                                               0, f.cell - f.underline_size);
    f.strike_size = std::min<std::int32_t>(size_limit, static_cast<std::int32_t>(strike_size));
    f.strike_top = std::clamp<std::int32_t>(f.ascent - static_cast<std::int32_t>(std::lround(strike_pos)), 0,
                                            f.cell - f.strike_size);
}

bool make_font(FontState& s, int index, const LogFont& lf) {
    if (!start(s)) return false;
    FoundFace found = find_face(s.library, lf);
    if (found.face == nullptr) return false;
    FT_Face face = found.face;
    if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);

    std::int64_t asc = 0, desc = 0;
    face_extent(face, asc, desc);
    const std::int64_t upem = face->units_per_EM;
    const Sizing z = choose_size(asc, desc, upem, lf.height);
    // At 72 dots per inch a point is a pixel, so the 26.6 size goes in unchanged. No slot owns the
    // face yet, so a failure must release it here.
    if (FT_Set_Char_Size(face, 0, z.size, 72, 72) != 0) {
        FT_Done_Face(face);
        return false;
    }

    // No step below reports failure, so a slot is either filled completely or left as it was.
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
    // A bound for skipping rotated glyphs off the bitmap. With a largest box coordinate of 3000
    // units at 0.016 pixels per unit and a cell of 16 it is max(96, 64) + 8 = 104 pixels.
    f.reach = std::max(2.0 * box * px_per_unit, 4.0 * f.cell) + 8;
    line_metrics(f, upem, px_per_unit);
    // The cache keeps its 256 entries for the life of the font, so references from glyph() stay
    // valid while other glyphs load.
    f.glyphs.assign(256, Glyph{});
    f.used = true;
    return true;
}

// ---- glyphs ----

FT_UInt glyph_index(const FontSlot& f, char32_t c) {
    FT_UInt index = FT_Get_Char_Index(f.face, c);
    // Index 0 means not found. In a symbol face byte 0x41 is then tried as U+F041; if that fails
    // too, index 0 draws the face's missing-character shape.
    if (index == 0 && f.symbol_map && c < 0x100) index = FT_Get_Char_Index(f.face, 0xF000 | c);
    return index;
}

// Loads and renders with whatever transform is set on the face; the result is in face->glyph.
bool load_rendered(const FontSlot& f, FT_UInt index) {
    // FreeType reuses face->glyph for the next load, so the bitmap has to be copied before another
    // glyph is loaded.
    if (FT_Load_Glyph(f.face, index, f.load_flags) != 0) return false;
    FT_GlyphSlot slot = f.face->glyph;
    if (f.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, f.render_mode) != 0) return false;
    return true;
}

// Copies a rendered bitmap into a byte-per-pixel mask; false for a kind it cannot read.
bool copy_mask(const FT_Bitmap& bm, std::vector<std::uint8_t>& mask, std::int32_t& width, std::int32_t& rows) {
    // A blank glyph is a success of 0 x 0 and leaves the mask's old contents alone, so callers
    // must test the width before drawing.
    width = 0;
    rows = 0;
    if (bm.width == 0 || bm.rows == 0 || bm.buffer == nullptr) return true;
    if (static_cast<std::int64_t>(bm.width) * bm.rows > MAX_GLYPH_PIXELS) return false;
    const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    const int grays = bm.num_grays > 1 ? bm.num_grays : 256;
    const std::ptrdiff_t pitch = bm.pitch;
    mask.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int r = 0; r < h; ++r) {
        // A negative pitch means the buffer starts with the bottom row.
        const unsigned char* src = bm.buffer + (pitch >= 0 ? r * pitch : (r - (h - 1)) * pitch);
        std::uint8_t* dst = mask.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
        if (mono) {
            // Eight pixels share a byte, leftmost in the highest bit: column 10 is bit 5 of byte
            // 1.
            for (int c = 0; c < w; ++c) dst[c] = ((src[c >> 3] >> (7 - (c & 7))) & 1) != 0 ? 255 : 0;
        } else if (grays == 256) {
            std::memcpy(dst, src, static_cast<std::size_t>(w));
        } else {
            for (int c = 0; c < w; ++c) dst[c] = static_cast<std::uint8_t>(std::min(255, src[c] * 255 / (grays - 1)));
        }
    }
    width = w;
    rows = h;
    return true;
}

const Glyph& glyph(FontSlot& f, std::uint8_t byte) {
    Glyph& g = f.glyphs[byte];
    if (g.ready) return g;
    g.ready = true;  // a glyph that fails to load stays empty rather than being retried
    // Set on each load because render_rotated leaves its own rotation on the face.
    FT_Set_Transform(f.face, &f.shape, nullptr);
    if (!load_rendered(f, glyph_index(f, (*f.code_page)[byte]))) return g;
    const FT_GlyphSlot slot = f.face->glyph;
    // Rounds 26.6 to whole pixels: 590 gives 622 >> 6 = 9. A negative advance becomes 0, so the
    // pen never moves backwards.
    g.advance = static_cast<std::int32_t>(std::clamp<FT_Pos>((slot->advance.x + 32) >> 6, 0, 8 * MAX_HEIGHT));
    if (!copy_mask(slot->bitmap, g.mask, g.width, g.rows)) {
        g.mask.clear();
        return g;
    }
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    return g;
}

std::int64_t text_width(FontSlot& f, std::string_view text) {
    std::int64_t cx = 0;
    for (char ch : text) cx += glyph(f, static_cast<std::uint8_t>(ch)).advance;
    return cx;
}

// ---- drawing ----

bool drawable(const Bitmap& t) {
    return t.width > 0 && t.height > 0 &&
           t.pixels.size() >= static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
}

Color blend(Color fore, Color dst, unsigned a) {
    const unsigned inv = 255 - a;
    Color out = fore & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned fc = (fore >> shift) & 0xFFu;
        const unsigned dc = (dst >> shift) & 0xFFu;
        // 127 is added to round to nearest: fore 200 over 100 at a = 64 gives 32027 / 255 = 125.
        // The top byte is taken from fore, not mixed.
        out |= ((fc * a + dc * inv + 127) / 255) << shift;
    }
    return out;
}

void fill_box(Bitmap& t, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Color c) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, t.width);
    bottom = std::min<std::int64_t>(bottom, t.height);
    for (std::int64_t y = top; y < bottom; ++y) {
        Color* row = t.pixels.data() + y * t.width;
        // Clipping can leave right below left for a box off one side; raising the end to left
        // makes the range empty.
        std::fill(row + left, row + std::max(left, right), c);
    }
}

// Coverage mask with its top-left pixel at (gx, gy), clipped to the bitmap.
void blit_mask(Bitmap& t, const std::uint8_t* mask, std::int32_t w, std::int32_t h, std::int64_t gx, std::int64_t gy,
               Color fore, bool mono) {
    const std::int64_t x0 = std::max<std::int64_t>(gx, 0);
    const std::int64_t x1 = std::min<std::int64_t>(gx + w, t.width);
    const std::int64_t y0 = std::max<std::int64_t>(gy, 0);
    const std::int64_t y1 = std::min<std::int64_t>(gy + h, t.height);
    if (x0 >= x1 || y0 >= y1) return;
    const std::int64_t n = x1 - x0;
    for (std::int64_t y = y0; y < y1; ++y) {
        // Skips the clipped part of the mask: at gx = -3 drawing starts at bitmap column 0 with
        // mask column 3.
        const std::uint8_t* m = mask + (y - gy) * w + (x0 - gx);
        Color* d = t.pixels.data() + y * t.width + x0;
        if (mono) {
            for (std::int64_t i = 0; i < n; ++i)
                if (m[i] != 0) d[i] = fore;
        } else {
            for (std::int64_t i = 0; i < n; ++i) {
                const unsigned a = m[i];
                if (a == 255) d[i] = fore;
                else if (a != 0) d[i] = blend(fore, d[i], a);
            }
        }
    }
}

// A convex polygon: every pixel whose centre lies inside, left and top edges included.
void fill_convex(Bitmap& t, const double (&px)[4], const double (&py)[4], Color c) {
    const double ymin = std::min({py[0], py[1], py[2], py[3]});
    const double ymax = std::max({py[0], py[1], py[2], py[3]});
    if (!(ymax > 0) || !(ymin < t.height)) return;  // also refuses NaN
    // ceil(v - 0.5) is the first pixel whose centre is at or past v: 2.5 gives 2 and 2.6 gives 3.
    // Used for both ends, it lets two boxes that touch share no pixel.
    const std::int64_t row0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::max(ymin, -1.0) - 0.5)));
    const std::int64_t row1 = std::min<std::int64_t>(t.height, static_cast<std::int64_t>(std::ceil(std::min(ymax, t.height + 1.0) - 0.5)));
    for (std::int64_t y = row0; y < row1; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        double xl = std::numeric_limits<double>::infinity();
        double xr = -xl;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            // Each edge takes its upper end but not its lower, so a corner where two edges meet on
            // the way down is counted once. Horizontal edges fail both tests, which also keeps the
            // division below from a zero divisor.
            if ((py[i] <= yc && yc < py[j]) || (py[j] <= yc && yc < py[i])) {
                const double x = px[i] + (yc - py[i]) * (px[j] - px[i]) / (py[j] - py[i]);
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
        }
        if (!(xl < xr)) continue;
        const double lim = static_cast<double>(t.width) + 1.0;
        // Clamped before the cast, since converting a double outside the integer's range is
        // undefined.
        const std::int64_t c0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::clamp(xl, -1.0, lim) - 0.5)));
        const std::int64_t c1 = std::min<std::int64_t>(t.width, static_cast<std::int64_t>(std::ceil(std::clamp(xr, -1.0, lim) - 0.5)));
        Color* row = t.pixels.data() + y * t.width;
        for (std::int64_t x = c0; x < c1; ++x) row[x] = c;
    }
}

// Where text space (u along the line, v down from the cell top) lands on the bitmap.
struct Placement {
    double ox, oy;  // the cell's top-left corner
    double c, s;    // cosine and sine of the escapement
    // Bitmap y points down, hence the minus in y(). At 90 degrees, c = 0 and s = 1, so u runs up
    // the bitmap and v to the right.
    double x(double u, double v) const { return ox + u * c + v * s; }
    double y(double u, double v) const { return oy - u * s + v * c; }
};

void fill_text_box(Bitmap& t, const Placement& p, double u0, double v0, double u1, double v1, Color c) {
    const double px[4] = {p.x(u0, v0), p.x(u1, v0), p.x(u1, v1), p.x(u0, v1)};
    const double py[4] = {p.y(u0, v0), p.y(u1, v0), p.y(u1, v1), p.y(u0, v1)};
    fill_convex(t, px, py, c);
}

void render_straight(Bitmap& t, FontSlot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                     bool opaque, Color back) {
    const bool lines = f.lf.underline != 0 || f.lf.strike_out != 0;
    const std::int64_t cx = opaque || lines ? text_width(f, text) : 0;
    // The background comes first, as it would cover the glyphs, and for the whole line at once, so
    // that a glyph reaching into its neighbour's cell is not cut.
    if (opaque) fill_box(t, x, y, x + cx, y + f.cell, back);
    std::int64_t pen = x;
    const std::int64_t baseline = y + f.ascent;
    for (char ch : text) {
        const Glyph& g = glyph(f, static_cast<std::uint8_t>(ch));
        if (g.width > 0) blit_mask(t, g.mask.data(), g.width, g.rows, pen + g.left, baseline - g.top, fore, f.mono);
        pen += g.advance;
    }
    if (f.lf.underline != 0) fill_box(t, x, y + f.underline_top, x + cx, y + f.underline_top + f.underline_size, fore);
    if (f.lf.strike_out != 0) fill_box(t, x, y + f.strike_top, x + cx, y + f.strike_top + f.strike_size, fore);
}

// Rotated text: each glyph is rendered through FreeType's transform at its rotated pen
// position (with the sub-pixel remainder), so rotated glyphs are not cached. The opaque
// background is the rotated cell, filled as a polygon.
void render_rotated(Bitmap& t, FontSlot& f, std::int64_t x, std::int64_t y, std::string_view text, Color fore,
                    bool opaque, Color back, std::int32_t tenths) {
    double c = 0, s = 0;
    switch (tenths) {  // exact quarter turns keep glyphs on whole pixels
        case 900: s = 1; break;
        case 1800: c = -1; break;
        case 2700: s = -1; break;
        default: {
            const double a = tenths * (3.14159265358979323846 / 1800.0);
            c = std::cos(a);
            s = std::sin(a);
        }
    }
    const Placement p{static_cast<double>(x), static_cast<double>(y), c, s};
    const double cx = static_cast<double>(text_width(f, text));
    const double cell = f.cell;
    if (opaque) fill_text_box(t, p, 0, 0, cx, cell, back);

    // rotation after fontconfig's slant; FreeType's y axis points up, so counter-clockwise is +angle
    const double m[4] = {c * f.shape.xx - s * f.shape.yx, c * f.shape.xy - s * f.shape.yy,
                         s * f.shape.xx + c * f.shape.yx, s * f.shape.xy + c * f.shape.yy};
    // Fontconfig's matrix is applied to the glyph first and the rotation second; the other order
    // would slant along the bitmap's axes, not the text's.
    FT_Matrix rotate{std::lround(m[0]), std::lround(m[1]), std::lround(m[2]), std::lround(m[3])};
    FontState& st = state();
    std::int64_t pen = 0;
    for (char ch : text) {
        const std::uint8_t byte = static_cast<std::uint8_t>(ch);
        // The upright glyph gives the advance, so turned text is as long as straight text, and it
        // tells blanks without a second rendering.
        const Glyph& g = glyph(f, byte);
        const double gx = p.x(static_cast<double>(pen), f.ascent);
        const double gy = p.y(static_cast<double>(pen), f.ascent);
        pen += g.advance;
        if (g.width == 0) continue;  // blank in every direction
        // Compared as doubles before any cast, and widened by reach so that a glyph whose pen is
        // outside but whose pixels come in is still drawn.
        if (gx < -f.reach || gy < -f.reach || gx > t.width + f.reach || gy > t.height + f.reach) continue;
        const double fx = std::floor(gx);
        const double fy = std::floor(gy);
        // The fraction goes to FreeType in 64ths: gx = 10.25 gives 16 and gy = 20.75 gives -48,
        // negative because its y axis points up.
        FT_Vector delta{std::lround((gx - fx) * 64), -std::lround((gy - fy) * 64)};
        FT_Set_Transform(f.face, &rotate, &delta);
        if (!load_rendered(f, glyph_index(f, (*f.code_page)[byte]))) continue;
        std::int32_t w = 0, h = 0;
        if (!copy_mask(f.face->glyph->bitmap, st.scratch, w, h) || w == 0) continue;
        blit_mask(t, st.scratch.data(), w, h, static_cast<std::int64_t>(fx) + f.face->glyph->bitmap_left,
                  static_cast<std::int64_t>(fy) - f.face->glyph->bitmap_top, fore, f.mono);
    }
    if (f.lf.underline != 0) fill_text_box(t, p, 0, f.underline_top, cx, f.underline_top + f.underline_size, fore);
    if (f.lf.strike_out != 0) fill_text_box(t, p, 0, f.strike_top, cx, f.strike_top + f.strike_size, fore);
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

FontHandle create_font_indirect(const LogFont& lf) {
    FontState& s = state();
    for (int i = 1; i <= MAX_FONTS; ++i) {
        if (s.slots[static_cast<std::size_t>(i)].used) continue;
        // The first free slot decides: if the font cannot be made there, the result is 0 and no
        // other slot is tried. Freed slots are reused, so a deleted font's handle can come to name
        // a new font.
        return make_font(s, i, lf) ? i + 1 : 0;
    }
    return 0;
}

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
        // One attempt only, even if it fails; reset_fonts allows another.
        s.system_tried = true;
        make_font(s, SYSTEM_SLOT, system_description());
    }
    return s.slots[SYSTEM_SLOT].used ? SYSTEM_SLOT + 1 : 0;
}

void reset_fonts() {
    FontState& s = state();
    // Every handle given out becomes invalid here, the system font's included. FreeType itself
    // stays started, so new fonts can be made at once.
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
    return {static_cast<std::int32_t>(std::min<std::int64_t>(cx, std::numeric_limits<std::int32_t>::max())), f->cell};
}

void render_text(Bitmap& target, FontHandle font, std::int32_t x, std::int32_t y, std::string_view text, Color fore,
                 bool opaque, Color back) {
    FontSlot* f = slot_of(font);
    if (f == nullptr || text.empty() || !drawable(target)) return;
    std::int32_t tenths = f->lf.escapement % 3600;
    // The remainder keeps the sign: -450 becomes 3150 here, while 4050 has already become 450.
    if (tenths < 0) tenths += 3600;
    if (tenths == 0) render_straight(target, *f, x, y, text, fore, opaque, back);
    else render_rotated(target, *f, x, y, text, fore, opaque, back, tenths);
}

}  // namespace platform
