#pragma once
// Inside the FreeType engine: an open face with how it renders, and the functions its
// parts share. freetype_faces.cpp keeps the faces by slot; face lookup, metrics and
// glyphs each have a file of their own.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <vector>

#include "diridodur/platform/text/font_engine.h"

namespace diridodur::platform::freetype {

using font_engine::DEFAULT_CELL;
using font_engine::FaceMetrics;
using font_engine::MAX_GLYPH_PIXELS;
using font_engine::MAX_HEIGHT;

constexpr FT_Fixed ONE = 0x10000;  // 1.0 in 16.16

struct Face {
    FT_Face face = nullptr;
    bool mono = true;
    FT_Int32 load_flags = 0;
    FT_Render_Mode render_mode = FT_RENDER_MODE_MONO;
    bool embolden = false;     // fontconfig asks for synthetic bold
    bool symbol_map = false;   // symbol faces keep their characters at U+F000 + byte
    FT_Matrix shape{ONE, 0, 0, ONE};  // fontconfig's synthetic slant, if any
};

// The open face in a slot, or nullptr (freetype_faces.cpp).
Face* face_of(int slot);

// Face lookup (font_face_lookup.cpp).
struct FoundFace {
    FT_Face face = nullptr;
    bool embolden = false;
    FT_Matrix shape{ONE, 0, 0, ONE};
};
FoundFace find_face(FT_Library library, const LogFont& lf);
// Starts reading fontconfig's configuration on a thread when the faces remembered from
// earlier runs cannot be used; releases fontconfig at the end.
void prepare_lookup();
void finish_lookup();

// Metrics (font_metrics.cpp).
struct Sizing {
    FT_F26Dot6 size = 64;
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
};
Sizing choose_size(std::int64_t asc, std::int64_t desc, std::int64_t upem, std::int32_t height);
void face_extent(FT_Face face, std::int64_t& asc, std::int64_t& desc);
void line_metrics(FT_Face face, FaceMetrics& m, std::int64_t upem, double px_per_unit);

}  // namespace diridodur::platform::freetype
