#pragma once
// Inside the fonts: the one font table, whichever engine renders (font_engine.h).

#include <string_view>
#include <vector>

#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/font_engine.h"

namespace diridodur::platform::font_table {

struct FontSlot : font_engine::FaceMetrics {
    bool used = false;
    LogFont lf{};
    const CodePage* code_page = nullptr;
    std::vector<text_compositing::Glyph> glyphs;  // 256, indexed by text byte
};

// The made font behind a handle, or nullptr; its engine slot is the handle less one.
FontSlot* slot_of(FontHandle font);
// A byte's unturned glyph, rendered once and kept.
const text_compositing::Glyph& glyph(FontHandle font, FontSlot& f, std::uint8_t byte);

}  // namespace diridodur::platform::font_table
