// Fonts on Windows: the font mapper picks the face from the same description as on
// Linux (face, height, weight, italic, character set); cell, ascent and the line
// positions come from the font's own metrics.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "diridodur/platform/text/gdi/gdi_font_internal.h"
#include "diridodur/platform/system/win32/wide_text.h"

namespace diridodur::platform {
namespace gdi_font {
namespace {

// Slot 0 holds the system font (handle 1); user fonts use handles 2 .. MAX_FONTS + 1.
constexpr int SYSTEM_SLOT = 0;

struct FontState {
    HDC dc = nullptr;
    bool system_tried = false;
    std::array<FontSlot, MAX_FONTS + 1> slots;
};

FontState& state() {
    static FontState s;
    return s;
}

void release(FontSlot& f) {
    if (f.font != nullptr) {
        SelectObject(state().dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f.font);
    }
    f = FontSlot{};
}

}  // namespace

FontSlot* slot_of(FontHandle font) {
    if (font < 1 || font > MAX_FONTS + 1) return nullptr;
    FontSlot& f = state().slots[static_cast<std::size_t>(font - 1)];
    return f.used ? &f : nullptr;
}

HDC glyph_dc(const FontSlot& f) {
    FontState& s = state();
    SelectObject(s.dc, f.font);
    return s.dc;
}

}  // namespace gdi_font

namespace {

using namespace gdi_font;

LOGFONTW system_request(const LogFont& lf) {
    LOGFONTW w{};
    std::int32_t h = lf.height == 0 ? DEFAULT_CELL : std::clamp(lf.height, -MAX_HEIGHT, MAX_HEIGHT);
    w.lfHeight = h;
    w.lfWidth = std::clamp(lf.width, 0, MAX_HEIGHT);
    w.lfWeight = lf.weight;
    w.lfItalic = lf.italic != 0;
    // Underline, strike-out and escapement are drawn by the library, as on Linux.
    w.lfCharSet = lf.char_set;
    w.lfOutPrecision = OUT_TT_PRECIS;
    w.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    w.lfQuality = lf.quality == ANTIALIASED_QUALITY || lf.quality == CLEARTYPE_QUALITY ? ANTIALIASED_QUALITY
                                                                                        : NONANTIALIASED_QUALITY;
    w.lfPitchAndFamily = lf.pitch_and_family;
    const std::size_t n = strnlen(lf.face_name, sizeof lf.face_name);
    const std::wstring face = win32::library_to_wide(std::string(lf.face_name, n));
    std::wcsncpy(w.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return w;
}

void line_metrics(FontSlot& f, HDC dc) {
    OUTLINETEXTMETRICW otm{};
    otm.otmSize = sizeof otm;
    double thickness = 1, under = std::max(1.0, 0.1 * f.cell), strike_pos = 0.25 * f.cell, strike_size = 1;
    if (GetOutlineTextMetricsW(dc, sizeof otm, &otm) != 0) {
        thickness = std::max<double>(1, static_cast<double>(otm.otmsUnderscoreSize));
        // GDI gives the bar's top edge above the baseline (FreeType gives its centre):
        // as a centre below the baseline, as the rows below expect.
        under = -static_cast<double>(otm.otmsUnderscorePosition) + thickness / 2;
        strike_pos = static_cast<double>(otm.otmsStrikeoutPosition);
        strike_size = std::max<double>(1, static_cast<double>(otm.otmsStrikeoutSize));
    }
    const std::int32_t size_limit = std::max<std::int32_t>(1, f.cell / 4);
    f.underline_size = std::min<std::int32_t>(size_limit, static_cast<std::int32_t>(thickness));
    f.underline_top = std::clamp<std::int32_t>(f.ascent + static_cast<std::int32_t>(std::lround(under - thickness / 2)),
                                               0, f.cell - f.underline_size);
    f.strike_size = std::min<std::int32_t>(size_limit, static_cast<std::int32_t>(strike_size));
    f.strike_top = std::clamp<std::int32_t>(f.ascent - static_cast<std::int32_t>(std::lround(strike_pos)), 0,
                                            f.cell - f.strike_size);
}

HFONT try_font(HDC dc, const LOGFONTW& request, TEXTMETRICW& tm) {
    HFONT font = CreateFontIndirectW(&request);
    if (font == nullptr) return nullptr;
    SelectObject(dc, font);
    if (GetTextMetricsW(dc, &tm)) return font;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    return nullptr;
}

void drop_font(HDC dc, HFONT font) {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// A positive height is the cell height, exactly, as on Linux. The font mapper rounds
// ascent and descent apart, so some cells it meets with no request at all: then the
// largest font whose own cell is smaller is taken, and the cell stays as asked. (The
// next larger one would draw its descenders a row below the cell.)
HFONT map_font(HDC dc, LOGFONTW request, TEXTMETRICW& tm) {
    const LONG wanted = request.lfHeight;
    if (wanted <= 0) return try_font(dc, request, tm);
    LONG best_request = 0, best_height = 0;
    for (LONG delta : {0, -1, 1, -2, 2, -3}) {
        if (wanted + delta <= 0) continue;
        request.lfHeight = wanted + delta;
        TEXTMETRICW t{};
        HFONT font = try_font(dc, request, t);
        if (font == nullptr) continue;
        if (t.tmHeight == wanted) {
            tm = t;
            return font;
        }
        if (t.tmHeight < wanted && t.tmHeight > best_height) {
            best_height = t.tmHeight;
            best_request = request.lfHeight;
        }
        drop_font(dc, font);
    }
    // None smaller either (a cell of a pixel or two): the plain request.
    request.lfHeight = best_height > 0 ? best_request : wanted;
    return try_font(dc, request, tm);
}

bool make_font(FontState& s, int index, const LogFont& lf) {
    if (s.dc == nullptr) s.dc = CreateCompatibleDC(nullptr);
    if (s.dc == nullptr) return false;
    const LOGFONTW request = system_request(lf);
    TEXTMETRICW tm{};
    HFONT font = map_font(s.dc, request, tm);
    if (font == nullptr) return false;
    FontSlot& f = s.slots[static_cast<std::size_t>(index)];
    f.lf = lf;
    f.font = font;
    f.code_page = &code_page(lf.char_set);
    f.cell = request.lfHeight > 0 ? request.lfHeight : std::max<std::int32_t>(1, tm.tmHeight);
    f.ascent = std::clamp<std::int32_t>(tm.tmAscent, 0, f.cell);
    f.mono = request.lfQuality == NONANTIALIASED_QUALITY;
    f.reach = 4.0 * std::max<std::int32_t>(f.cell, tm.tmMaxCharWidth) + 8;
    line_metrics(f, s.dc);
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

FontHandle create_font_indirect(const LogFont& lf) {
    FontState& s = state();
    for (int i = 1; i <= MAX_FONTS; ++i) {
        if (s.slots[static_cast<std::size_t>(i)].used) continue;
        return make_font(s, i, lf) ? i + 1 : 0;
    }
    return 0;
}

void delete_font(FontHandle font) {
    if (font == SYSTEM_SLOT + 1) return;
    FontSlot* f = slot_of(font);
    if (f != nullptr) release(*f);
}

FontHandle system_font() {
    FontState& s = state();
    if (!s.slots[SYSTEM_SLOT].used && !s.system_tried) {
        s.system_tried = true;
        make_font(s, SYSTEM_SLOT, system_description());
    }
    return s.slots[SYSTEM_SLOT].used ? SYSTEM_SLOT + 1 : 0;
}

void reset_fonts() {
    FontState& s = state();
    for (FontSlot& f : s.slots) release(f);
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

}  // namespace diridodur::platform
