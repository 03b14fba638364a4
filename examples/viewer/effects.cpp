/*
 * Binds library pixel operations to fixed arguments so that all share one signature, and lists
 * them in a table with their captions and keys, where a key press is looked up.
 */
#include "effects.h"

#include <diridodur/diridodur.h>

namespace viewer {
namespace {

using namespace diridodur;

void mirror_horizontally(const std::string& p) { flip_picture(p, "HORIZONTALY"); }
void mirror_vertically(const std::string& p) { flip_picture(p, "VERTICALY"); }
void negative(const std::string& p) { flip_picture(p, "COLOR"); }
void halve_red(const std::string& p) { adjust_channels(p, "RED", 50); }
void smooth_picture(const std::string& p) { smooth(p); }
void dissolve_quarter(const std::string& p) { dissolve(p, 25); }
void scan_every_third_row(const std::string& p) { scan_lines(p, 2); }

// The colour of the picture's top-left shown pixel, wherever it appears, becomes
// magenta: a quick way to see a background.
void replace_corner_colour(const std::string& p) {
    const std::int32_t x1 = picture_info(p, "X"), y1 = picture_info(p, "Y");
    // Pixels start one past the picture's corner: with X and Y both 0, the pixel read is 1, 1. It
    // is read before the replacing changes it.
    replace_color(p, get_canvas_pixel(x1 + 1, y1 + 1), make_color(255, 0, 255));
}

}  // namespace

// Keys must be capitals and differ from each other: the lookup compares capitals and returns the
// first match.
const std::array<Effect, 8> EFFECTS = {{
    {"MIRRORH", "Mirror H", 'H', mirror_horizontally},
    {"MIRRORV", "Mirror V", 'V', mirror_vertically},
    {"NEGATIVE", "Negative", 'N', negative},
    {"HALFRED", "Red 50%", 'C', halve_red},
    {"REPLACE", "Replace", 'R', replace_corner_colour},
    {"SMOOTH", "Smooth", 'S', smooth_picture},
    {"DISSOLVE", "Dissolve", 'D', dissolve_quarter},
    {"SCANLINES", "Scan lines", 'L', scan_every_third_row},
}};

const Effect* effect_for_key(const std::string& key) {
    if (key.size() != 1) return nullptr;
    // Only a to z are raised: 'h' gives 104 - 97 + 65 = 72, which is 'H'.
    const char k = (key[0] >= 'a' && key[0] <= 'z') ? static_cast<char>(key[0] - 'a' + 'A') : key[0];
    for (const Effect& e : EFFECTS)
        if (e.key == k) return &e;
    return nullptr;
}

}  // namespace viewer
