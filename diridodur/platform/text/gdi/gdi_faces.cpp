// Fonts on Windows: the font mapper picks the face from the same description as on
// Linux (face, height, weight, italic, character set); cell, ascent and the line
// positions come from the font's own metrics.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "diridodur/platform/text/gdi/gdi_faces.h"
#include "diridodur/platform/system/win32/wide_text.h"

namespace diridodur::platform::gdi {
namespace {

struct GdiState {
    HDC dc = nullptr;
    std::array<Face, font_engine::SLOTS> faces;
};

GdiState& state() {
    static GdiState s;
    return s;
}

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

void line_metrics(font_engine::FaceMetrics& f, HDC dc) {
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
    font_engine::place_bars(f, thickness, under, strike_pos, strike_size);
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

}  // namespace

const Face* face_of(int slot) {
    if (slot < 0 || slot >= font_engine::SLOTS) return nullptr;
    const Face& f = state().faces[static_cast<std::size_t>(slot)];
    return f.font != nullptr ? &f : nullptr;
}

HDC glyph_dc(const Face& f) {
    GdiState& s = state();
    SelectObject(s.dc, f.font);
    return s.dc;
}

}  // namespace diridodur::platform::gdi

namespace diridodur::platform::font_engine {

using namespace gdi;

// GDI has its fonts at hand.
void prepare() {}

bool open_face(int slot, const LogFont& lf, FaceMetrics& m) {
    GdiState& s = state();
    if (slot < 0 || slot >= SLOTS) return false;
    if (s.dc == nullptr) s.dc = CreateCompatibleDC(nullptr);
    if (s.dc == nullptr) return false;
    const LOGFONTW request = system_request(lf);
    TEXTMETRICW tm{};
    HFONT font = map_font(s.dc, request, tm);
    if (font == nullptr) return false;
    Face& f = s.faces[static_cast<std::size_t>(slot)];
    if (f.font != nullptr) drop_font(s.dc, f.font);
    f.font = font;
    f.mono = request.lfQuality == NONANTIALIASED_QUALITY;
    m = FaceMetrics{};
    m.cell = request.lfHeight > 0 ? request.lfHeight : std::max<std::int32_t>(1, tm.tmHeight);
    m.ascent = std::clamp<std::int32_t>(tm.tmAscent, 0, m.cell);
    m.mono = f.mono;
    m.reach = 4.0 * std::max<std::int32_t>(m.cell, tm.tmMaxCharWidth) + 8;
    line_metrics(m, s.dc);
    return true;
}

void close_face(int slot) {
    if (slot < 0 || slot >= SLOTS) return;
    Face& f = state().faces[static_cast<std::size_t>(slot)];
    if (f.font != nullptr) drop_font(state().dc, f.font);
    f = Face{};
}

}  // namespace diridodur::platform::font_engine
