#include "diridodur/platform/text/freetype/freetype_faces.h"

#include "diridodur/platform/text/code_page.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace diridodur::platform::freetype {
namespace {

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
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

void read_synthesis(FcPattern* font, FoundFace& found) {
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) found.embolden = embolden != FcFalse;
    FcMatrix* m = nullptr;
    if (FcPatternGetMatrix(font, FC_MATRIX, 0, &m) == FcResultMatch && m != nullptr) {
        auto fixed = [](double v) { return static_cast<FT_Fixed>(std::lround(std::clamp(v, -4.0, 4.0) * ONE)); };
        found.shape = FT_Matrix{fixed(m->xx), fixed(m->xy), fixed(m->yx), fixed(m->yy)};
    }
}

}  // namespace

// fontconfig always offers its best match for a name, weight and slant; when that file
// cannot be used, the rest of its sorted list is tried.
FoundFace find_face(FT_Library library, const LogFont& lf) {
    FoundFace found;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return found;
    const std::string name = face_name_utf8(lf);
    if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if ((lf.pitch_and_family & 3) == 1) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    switch (lf.pitch_and_family & 0xF0) {  // the family kind, as a generic fallback after the name
        case 0x10: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("serif")); break;
        case 0x20: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif")); break;
        case 0x30: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace")); break;
        default: break;
    }
    const int weight = lf.weight <= 0 ? 400 : std::min<std::int32_t>(lf.weight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.italic != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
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

}  // namespace diridodur::platform::freetype
