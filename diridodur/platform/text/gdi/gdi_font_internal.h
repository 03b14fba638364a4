#pragma once
// Inside the Windows font module: a made font (GDI font, metrics, glyph cache). The
// fonts come from the system's font mapper, the glyphs' coverage from GDI, and the
// drawing from the library's own compositing, as on Linux.

#include <cstdint>
#include <string_view>
#include <vector>

#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/text/text_compositing.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::gdi_font {

constexpr std::int32_t DEFAULT_CELL = 16;
// Larger heights are clamped so that a wild argument cannot ask for huge glyph masks.
constexpr std::int32_t MAX_HEIGHT = 1000;
constexpr std::int64_t MAX_GLYPH_PIXELS = std::int64_t{4096} * 4096;

using text_compositing::Glyph;

struct FontSlot {
    bool used = false;
    LogFont lf{};
    HFONT font = nullptr;
    const CodePage* code_page = nullptr;
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
    bool mono = true;
    double reach = 0;  // how far a glyph's pixels may lie from its pen position
    std::int32_t underline_top = 0, underline_size = 0;  // rows below the cell top
    std::int32_t strike_top = 0, strike_size = 0;
    std::vector<Glyph> glyphs;  // 256, indexed by text byte
};

// The font table (gdi_font.cpp).
FontSlot* slot_of(FontHandle font);
// The memory device context every glyph is asked through, with `f`'s font selected.
HDC glyph_dc(const FontSlot& f);

// Glyphs (gdi_glyphs.cpp): coverage of one character through `matrix`; false when GDI
// has none. `left`/`top` place mask (0, 0) relative to the pen, top above the baseline.
bool render_glyph(const FontSlot& f, char32_t c, const MAT2& matrix, std::vector<std::uint8_t>& mask,
                  std::int32_t& width, std::int32_t& rows, std::int32_t& left, std::int32_t& top,
                  std::int32_t& advance);
const Glyph& glyph(FontSlot& f, std::uint8_t byte);
std::int64_t text_width(FontSlot& f, std::string_view text);

}  // namespace diridodur::platform::gdi_font
