/*
 * Takes the chooser's line apart from its right end, then checks the size and converts the face
 * before it works out weight and slant from the style words. The record is written only after the
 * last check that can fail, which is what leaves it untouched on a refusal; keep new checks above
 * the first assignment to `lf`.
 */
#include "diridodur/platform/system/font_chooser_answer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diridodur/platform/text/desktop_text.h"

namespace diridodur::platform {
namespace {

struct WeightWord {
    const char* word;
    std::int32_t weight;
};

// Searched in this order in the style name (lower case, without blanks and hyphens),
// so "semibold" is found before "bold" and "extralight" before "light".
constexpr WeightWord WEIGHTS[] = {
    {"thin", 100},     {"hairline", 100}, {"extralight", 200}, {"ultralight", 200}, {"semibold", 600},
    {"demibold", 600}, {"extrabold", 800}, {"ultrabold", 800}, {"black", 900},      {"heavy", 900},
    {"bold", 700},     {"light", 300},     {"medium", 500},
};

constexpr std::int32_t NORMAL_WEIGHT = 400;

// Makes spellings of one style alike: "Extra-Light" and "Extra Light" both become "extralight".
// Only ASCII letters are lowered, whatever the locale.
std::string squeezed_lower(std::string_view style) {
    std::string s;
    for (char c : style) {
        if (c == ' ' || c == '-' || c == '_') continue;
        s.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return s;
}

// The character check keeps out signs, exponents and blanks that strtod would accept; the end
// check refuses "1.2.3", where strtod stops after "1.2".
bool parse_points(std::string_view text, double& points) {
    const std::string t(text);
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    points = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && points >= 1.0 && points <= 1000.0;
}

}  // namespace

bool font_from_chooser_answer(std::string_view answer, LogFont& lf) {
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.remove_suffix(1);
    if (answer.find('\n') != std::string_view::npos) return false;
    // Searching from the right lets a family name hold a bar itself: "A|B|Bold|12" gives the face
    // "A|B". The test for 0 also keeps `size_bar - 1` from wrapping below.
    const std::size_t size_bar = answer.rfind('|');
    if (size_bar == std::string_view::npos || size_bar == 0) return false;
    const std::size_t style_bar = answer.rfind('|', size_bar - 1);
    if (style_bar == std::string_view::npos || style_bar == 0) return false;

    double points = 0;
    if (!parse_points(answer.substr(size_bar + 1), points)) return false;
    std::string face;
    if (!from_desktop_text(std::string(answer.substr(0, style_bar)), face)) return false;
    const std::string style = squeezed_lower(answer.substr(style_bar + 1, size_bar - style_bar - 1));

    std::int32_t weight = NORMAL_WEIGHT;
    for (const WeightWord& w : WEIGHTS)
        if (style.find(w.word) != std::string::npos) {
            weight = w.weight;
            break;
        }
    const bool italic = style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos;

    // A point is 1/72 inch: 20 points are 26.67 pixels at 96 dpi, rounded to 27 and stored as -27.
    lf.height = -static_cast<std::int32_t>(std::lround(points * SCREEN_DPI / 72.0));
    lf.width = 0;
    lf.escapement = lf.orientation = 0;
    lf.weight = weight;
    lf.italic = italic ? 1 : 0;
    lf.underline = lf.strike_out = 0;
    std::memset(lf.face_name, 0, sizeof lf.face_name);
    // Copies at most one byte less than the field, so the last zero from the memset ends a cut
    // name.
    std::memcpy(lf.face_name, face.data(), std::min(face.size(), sizeof lf.face_name - 1));
    return true;
}

}  // namespace diridodur::platform
