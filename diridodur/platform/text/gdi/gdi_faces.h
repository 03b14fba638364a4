#pragma once
// Inside the GDI engine: an open face (a GDI font) and the device context its glyphs
// are asked through. The fonts come from the system's font mapper, the glyphs'
// coverage from GDI, and the drawing from the library's own compositing, as on Linux.

#include <cstdint>

#include "diridodur/platform/text/font_engine.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::gdi {

using font_engine::DEFAULT_CELL;
using font_engine::MAX_GLYPH_PIXELS;
using font_engine::MAX_HEIGHT;

struct Face {
    HFONT font = nullptr;
    bool mono = true;
};

// The open face in a slot, or nullptr (gdi_faces.cpp).
const Face* face_of(int slot);
// The memory device context every glyph is asked through, with `f`'s font selected.
HDC glyph_dc(const Face& f);

}  // namespace diridodur::platform::gdi
