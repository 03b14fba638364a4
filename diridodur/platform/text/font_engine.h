#pragma once
// Inside the fonts: what a font engine does for the one font table (font_table.cpp),
// which keeps the slots, the system font, the glyph cache and the drawing of text.
// FreeType with fontconfig (freetype/) on Linux, GDI (gdi/) on Windows; each keeps its
// own faces by the table's slot number. Not installed.

#include <cstdint>
#include <vector>

#include "diridodur/platform/text/font.h"
#include "diridodur/platform/text/text_compositing.h"

namespace diridodur::platform::font_engine {

// The cell height of a description with height 0.
constexpr std::int32_t DEFAULT_CELL = 16;
// Larger heights are clamped so that a wild argument cannot ask for huge glyph masks.
constexpr std::int32_t MAX_HEIGHT = 1000;
// No glyph of a sane font at MAX_HEIGHT comes near this; a larger glyph is dropped.
constexpr std::int64_t MAX_GLYPH_PIXELS = std::int64_t{4096} * 4096;
// Slot 0 holds the system font, slots 1 .. MAX_FONTS the fonts made by programs.
constexpr int SLOTS = MAX_FONTS + 1;

// What the table keeps of an opened face, in whole pixels.
struct FaceMetrics {
    std::int32_t ascent = 0;
    std::int32_t cell = 0;
    bool mono = true;  // drawn without anti-aliasing: every pixel text colour or untouched
    double reach = 0;  // how far a glyph's pixels may lie from its pen position
    std::int32_t underline_top = 0, underline_size = 0;  // rows below the cell top
    std::int32_t strike_top = 0, strike_size = 0;
};

// A turned glyph's coverage (width x rows) with its top-left pixel at (x, y).
struct TurnedGlyph {
    std::vector<std::uint8_t> mask;
    std::int32_t width = 0, rows = 0;
    std::int64_t x = 0, y = 0;
};

// Puts the underline and strike-out bars of `m` (its cell and ascent set) in rows of
// the cell, from the face's own measures in pixels: the underline's thickness and its
// centre below the baseline, the strike-out's top edge above the baseline and its
// size. Each bar is at most a quarter of the cell thick and stays inside it.
void place_bars(FaceMetrics& m, double thickness, double under, double strike_pos, double strike_size);

// Begins, on a thread of its own, what the first open_face needs (on Linux, reading the
// font configuration), so that a desktop program's start overlaps it with opening its
// window. Optional; open_face waits for it.
void prepare();

// Opens the face that fits the description into `slot`, sized to its height, and
// measures it; false when no face at all can be had.
bool open_face(int slot, const LogFont& lf, FaceMetrics& metrics);
// Releases the slot's face; a slot without one is left alone.
void close_face(int slot);
// One character's glyph as unturned text draws it: coverage, placement and advance
// (whole pixels). False when the engine has none; the advance may still be set.
bool render_glyph(int slot, char32_t c, text_compositing::Glyph& g);
// One character turned by `d` with its pen at (gx, gy) on the bitmap; false when
// there is nothing to draw.
bool render_turned_glyph(int slot, char32_t c, text_compositing::Direction d, double gx, double gy, TurnedGlyph& out);

}  // namespace diridodur::platform::font_engine
