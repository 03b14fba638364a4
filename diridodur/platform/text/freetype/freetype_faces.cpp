// The FreeType engine's faces: the lookup finds the face, FreeType opens and sizes it.
#include "diridodur/platform/text/freetype/freetype_faces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace diridodur::platform::freetype {
namespace {

// A slot is open exactly when its face pointer is set. `started` with a null library means that
// FreeType failed to start, which is not tried again.
struct FreetypeState {
    bool started = false;
    FT_Library library = nullptr;
    std::array<Face, font_engine::SLOTS> faces;
};

FreetypeState& state() {
    static FreetypeState s;
    return s;
}

// Releases FreeType and fontconfig at exit, so leak checkers see a clean process.
void finish() {
    FreetypeState& s = state();
    for (int slot = 0; slot < font_engine::SLOTS; ++slot) font_engine::close_face(slot);
    if (s.library != nullptr) FT_Done_FreeType(s.library);
    s.library = nullptr;
    // Last, since it joins a thread that may still be reading fontconfig's configuration before
    // releasing it.
    finish_lookup();
}

// Starts FreeType alone; fontconfig waits until find_face meets a question the cache cannot
// answer, or prepare runs.
bool start(FreetypeState& s) {
    if (!s.started) {
        s.started = true;
        if (FT_Init_FreeType(&s.library) != 0) s.library = nullptr;
        std::atexit(finish);
    }
    return s.library != nullptr;
}

}  // namespace

Face* face_of(int slot) {
    if (slot < 0 || slot >= font_engine::SLOTS) return nullptr;
    Face& f = state().faces[static_cast<std::size_t>(slot)];
    return f.face != nullptr ? &f : nullptr;
}

}  // namespace diridodur::platform::freetype

namespace diridodur::platform::font_engine {

using namespace freetype;

// Useful only ahead of the first open_face: it may read fontconfig's configuration on another
// thread, which a cache miss then joins.
void prepare() { prepare_lookup(); }

// On failure both `m` and the slot's present face stay as they were. On success the slot owns the
// new face until close_face.
bool open_face(int slot, const LogFont& lf, FaceMetrics& m) {
    FreetypeState& s = state();
    if (slot < 0 || slot >= SLOTS || !start(s)) return false;
    FoundFace found = find_face(s.library, lf);
    if (found.face == nullptr) return false;
    FT_Face face = found.face;
    if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);

    std::int64_t asc = 0, desc = 0;
    face_extent(face, asc, desc);
    const std::int64_t upem = face->units_per_EM;
    // For height 16, ascender 1900, descender 500 and 2048 units per em the size is 874, about
    // 13.66 pixels, with an ascent of 13 and a cell of 16.
    const Sizing z = choose_size(asc, desc, upem, lf.height);
    if (FT_Set_Char_Size(face, 0, z.size, 72, 72) != 0) {
        FT_Done_Face(face);
        return false;
    }

    // The old face is given up only now that the new one is found and sized.
    close_face(slot);
    Face& f = s.faces[static_cast<std::size_t>(slot)];
    f.face = face;
    f.mono = lf.quality != ANTIALIASED_QUALITY && lf.quality != CLEARTYPE_QUALITY;
    f.load_flags = FT_LOAD_NO_BITMAP | (f.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    f.render_mode = f.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    f.embolden = found.embolden;
    f.shape = found.shape;
    f.symbol_map = face->charmap == nullptr || face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    m = FaceMetrics{};
    m.ascent = z.ascent;
    m.cell = z.cell;
    m.mono = f.mono;
    const double px_per_unit = static_cast<double>(z.size) / 64.0 / static_cast<double>(upem);
    const double box = static_cast<double>(std::max({std::abs(face->bbox.xMin), std::abs(face->bbox.xMax),
                                                      std::abs(face->bbox.yMin), std::abs(face->bbox.yMax)}));
    // With a size of 1024, 2048 units per em, a cell of 16 and a largest box edge of 5120 units,
    // this is max(80, 64) + 8 = 88 pixels.
    m.reach = std::max(2.0 * box * px_per_unit, 4.0 * m.cell) + 8;
    line_metrics(face, m, upem, px_per_unit);
    return true;
}

// Closing an empty slot or one out of range does nothing harmful; the reset clears the pointer, so
// a second call cannot free the face twice.
void close_face(int slot) {
    if (slot < 0 || slot >= SLOTS) return;
    Face& f = state().faces[static_cast<std::size_t>(slot)];
    if (f.face != nullptr) FT_Done_Face(f.face);
    f = Face{};
}

}  // namespace diridodur::platform::font_engine
