#include "diridodur/platform/text/freetype/freetype_faces.h"

#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/freetype/face_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

namespace diridodur::platform::freetype {
namespace {

struct LookupState {
    bool known = false;  // the cache's path and the fingerprint are read
    std::string cache, fingerprint;
    bool fontconfig = false;  // FcInit was called (or is running on `preparing`)
    std::thread preparing;
};
LookupState lookup;

void know_cache() {
    if (lookup.known) return;
    lookup.known = true;
    lookup.cache = face_cache_path();
    lookup.fingerprint = font_setup_fingerprint();
}

// fontconfig, its configuration read, for a question the cache cannot answer.
void start_fontconfig() {
    if (lookup.preparing.joinable()) lookup.preparing.join();
    if (!lookup.fontconfig) FcInit();
    lookup.fontconfig = true;
}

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

FT_Face open_file_face(FT_Library library, const char* file, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

FT_Face open_face(FT_Library library, FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return open_file_face(library, reinterpret_cast<const char*>(file), index);
}

FT_Matrix shape_of(const double (&m)[4]) {
    auto fixed = [](double v) { return static_cast<FT_Fixed>(std::lround(std::clamp(v, -4.0, 4.0) * ONE)); };
    return FT_Matrix{fixed(m[0]), fixed(m[1]), fixed(m[2]), fixed(m[3])};
}

// The match's file and synthesis, as the cache keeps them.
CachedFace answer_of(FcPattern* font) {
    CachedFace answer;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
        answer.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &answer.index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) answer.embolden = embolden != FcFalse;
    FcMatrix* m = nullptr;
    if (FcPatternGetMatrix(font, FC_MATRIX, 0, &m) == FcResultMatch && m != nullptr) {
        answer.matrix[0] = m->xx;
        answer.matrix[1] = m->xy;
        answer.matrix[2] = m->yx;
        answer.matrix[3] = m->yy;
    }
    return answer;
}

// What decides fontconfig's answer: the name, the family kind and spacing, weight and slant.
std::string query_of(const std::string& name, const LogFont& lf, int weight) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d", lf.pitch_and_family & 0xF3, weight, lf.italic != 0 ? 1 : 0);
    return name + numbers;
}

}  // namespace

// fontconfig always offers its best match for a name, weight and slant; when that file
// cannot be used, the rest of its sorted list is tried.
FoundFace find_face(FT_Library library, const LogFont& lf) {
    FoundFace found;
    const std::string name = face_name_utf8(lf);
    const int weight = lf.weight <= 0 ? 400 : std::min<std::int32_t>(lf.weight, 1000);
    const std::string query = query_of(name, lf, weight);
    know_cache();
    CachedFace cached;
    if (find_cached_face(lookup.cache, lookup.fingerprint, query, cached)) {
        found.face = open_file_face(library, cached.file.c_str(), cached.index);
        if (found.face != nullptr) {
            found.embolden = cached.embolden;
            found.shape = shape_of(cached.matrix);
            return found;
        }
    }
    start_fontconfig();
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return found;
    if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if ((lf.pitch_and_family & 3) == 1) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    switch (lf.pitch_and_family & 0xF0) {  // the family kind, as a generic fallback after the name
        case 0x10: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("serif")); break;
        case 0x20: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif")); break;
        case 0x30: FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace")); break;
        default: break;
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.italic != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        found.face = open_face(library, match);
        if (found.face != nullptr) {
            const CachedFace answer = answer_of(match);
            found.embolden = answer.embolden;
            found.shape = shape_of(answer.matrix);
            remember_face(lookup.cache, lookup.fingerprint, query, answer);
        }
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

void prepare_lookup() {
    know_cache();
    if (lookup.fontconfig) return;
    // With answers kept for this setup the first faces need no configuration at all.
    if (cache_matches(lookup.cache, lookup.fingerprint)) return;
    try {
        lookup.preparing = std::thread([] { FcInit(); });
        lookup.fontconfig = true;
        // A program that ends before its first face still waits for the thread.
        std::atexit([] {
            if (lookup.preparing.joinable()) lookup.preparing.join();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first face reads the configuration itself.
    }
}

// fontconfig is released whoever started it (a program may ask it itself), so that
// leak checkers see a clean process; without a start this does nothing.
void finish_lookup() {
    if (lookup.preparing.joinable()) lookup.preparing.join();
    FcFini();
    lookup.fontconfig = false;
}

}  // namespace diridodur::platform::freetype
