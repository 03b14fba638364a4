#include "diridodur/platform/text/freetype/freetype_faces.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace diridodur::platform::freetype {
namespace {

// round(units * size / upem) with size in 26.6 pixels, halves rounded up; units >= 0.
std::int64_t scaled(std::int64_t units, std::int64_t size, std::int64_t upem) {
    return (2 * units * size + 64 * upem) / (128 * upem);
}

}  // namespace

// The cell is the rounded ascender plus the rounded descender. A cell height is met
// exactly by a fractional size near the plain proportion; an em height is the size.
Sizing choose_size(std::int64_t asc, std::int64_t desc, std::int64_t upem, std::int32_t height) {
    constexpr std::int64_t MIN_SIZE = 64;  // one pixel: FreeType refuses smaller
    constexpr std::int64_t MAX_SIZE = 64 * 4 * MAX_HEIGHT;
    std::int64_t h = height == 0 ? DEFAULT_CELL : std::clamp<std::int64_t>(height, -MAX_HEIGHT, MAX_HEIGHT);
    Sizing z;
    if (h < 0) {
        z.size = static_cast<FT_F26Dot6>(-h * 64);
        z.ascent = static_cast<std::int32_t>(scaled(asc, z.size, upem));
        z.cell = std::max<std::int32_t>(1, z.ascent + static_cast<std::int32_t>(scaled(desc, z.size, upem)));
        return z;
    }
    auto cell_at = [&](std::int64_t size) { return scaled(asc, size, upem) + scaled(desc, size, upem); };
    const std::int64_t plain = std::clamp<std::int64_t>((h * 64 * upem + (asc + desc) / 2) / (asc + desc), MIN_SIZE, MAX_SIZE);
    std::int64_t best = plain;
    bool exact = cell_at(plain) == h;
    for (std::int64_t step = 1; step <= 256 && !exact; ++step) {
        for (std::int64_t size : {plain - step, plain + step}) {
            if (size >= MIN_SIZE && size <= MAX_SIZE && cell_at(size) == h) {
                best = size;
                exact = true;
                break;
            }
        }
    }
    z.size = static_cast<FT_F26Dot6>(best);
    z.cell = static_cast<std::int32_t>(h);
    z.ascent = static_cast<std::int32_t>(std::min<std::int64_t>(scaled(asc, best, upem), h));
    return z;
}

// Ascender and descender in font units, both >= 0, from the face or, when the face's
// own numbers are unusable, its bounding box or the usual 80/20 split of the em.
void face_extent(FT_Face face, std::int64_t& asc, std::int64_t& desc) {
    const std::int64_t upem = face->units_per_EM;
    asc = std::max<std::int64_t>(0, face->ascender);
    desc = std::max<std::int64_t>(0, -static_cast<std::int64_t>(face->descender));
    if (asc + desc < upem / 4) {
        asc = std::max<std::int64_t>(0, face->bbox.yMax);
        desc = std::max<std::int64_t>(0, -static_cast<std::int64_t>(face->bbox.yMin));
    }
    if (asc + desc < upem / 4 || asc + desc > upem * 4) {
        asc = upem * 4 / 5;
        desc = upem - asc;
    }
}

// Underline and strike-out bars in rows below the cell top, from the face's own
// positions (the underline's is its centre, the strike-out's its top edge).
void line_metrics(FT_Face face, FaceMetrics& f, std::int64_t upem, double px_per_unit) {
    const double thickness = std::max(1.0, std::round(std::max<double>(face->underline_thickness, 0) * px_per_unit));
    double under = -static_cast<double>(face->underline_position) * px_per_unit;  // centre below the baseline
    if (face->underline_position == 0) under = 0.1 * upem * px_per_unit;
    double strike_pos = 0.25 * upem * px_per_unit;  // above the baseline
    double strike_size = thickness;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        strike_pos = os2->yStrikeoutPosition * px_per_unit;
        strike_size = std::max(1.0, std::round(os2->yStrikeoutSize * px_per_unit));
    }
    font_engine::place_bars(f, thickness, under, strike_pos, strike_size);
}

}  // namespace diridodur::platform::freetype
