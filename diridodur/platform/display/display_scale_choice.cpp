/*
 * Picks the drawing scale from the user's and the desktop's settings, then lowers it if the main
 * window would not fit. choose_display_scale tries its sources in turn, each reduced to a whole
 * number where 0 means no answer, so the next one is asked. Its result is meant to go to
 * scale_that_fits once the window's size is known.
 */
#include "diridodur/platform/display/display_scale_choice.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "diridodur/platform/display/display_scale.h"

namespace diridodur::platform {
namespace {

int within_range(double scale) {
    if (!(scale >= 1)) return 1;  // also NaN
    return scale > MAX_DISPLAY_SCALE ? MAX_DISPLAY_SCALE : static_cast<int>(scale);
}

// A DPI as a scale: 96 is 1, rounded to the nearest; 0 for no DPI.
int scale_of_dpi(double dpi) { return dpi > 0 ? within_range(std::floor(dpi / 96 + 0.5)) : 0; }

// A whole number of digits only; 0 for anything else.
int whole_number(const char* text) {
    if (!text || !*text) return 0;
    const char* end = text + std::strlen(text);
    int v = 0;
    const auto r = std::from_chars(text, end, v);
    return r.ec == std::errc() && r.ptr == end && v > 0 ? v : 0;
}

// The refused setting in one line of printable characters, cut short if long.
std::string shown(const char* text) {
    std::string s;
    // Control characters become question marks, so a line break in the setting can't split the
    // complaint.
    for (const char* p = text; *p && s.size() < 16; ++p) s += static_cast<unsigned char>(*p) < 0x20 ? '?' : *p;
    if (std::strlen(text) > 16) s += "...";
    return s;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double xft_dpi(const char* resources) {
    if (!resources) return 0;
    static constexpr char KEY[] = "Xft.dpi";
    for (const char* line = resources; *line;) {
        const char* next = std::strchr(line, '\n');
        const char* end = next ? next : line + std::strlen(line);
        const char* p = line;
        while (p < end && is_space(*p)) ++p;
        // The line must be longer than the key, which leaves room for the colon and keeps the
        // comparison inside the line.
        if (end - p > static_cast<std::ptrdiff_t>(sizeof KEY - 1) && std::memcmp(p, KEY, sizeof KEY - 1) == 0) {
            p += sizeof KEY - 1;
            while (p < end && is_space(*p)) ++p;
            if (p < end && *p == ':') {
                ++p;
                while (p < end && is_space(*p)) ++p;
                const char* value_end = end;
                while (value_end > p && is_space(value_end[-1])) --value_end;
                double dpi = 0;
                const auto r = std::from_chars(p, value_end, dpi);
                // The first Xft.dpi line decides: if its value is unusable the result is 0, and
                // later lines are not searched.
                return r.ec == std::errc() && r.ptr == value_end && std::isfinite(dpi) && dpi > 0 ? dpi : 0;
            }
        }
        if (!next) break;
        line = next + 1;
    }
    return 0;
}

int scale_that_fits(int chosen, std::int32_t window_w, std::int32_t window_h, const Area& usable, const Area& screen) {
    if (chosen <= 1) return chosen;
    const Area whole = area_to_library(screen, chosen);
    // At scale 2 a 1600 x 1200 screen is 800 x 600, so windows up to 801 x 601 count as
    // whole-screen and skip the fitting below.
    const bool whole_screen = window_w - whole.w >= 0 && window_w - whole.w <= 1 && window_h - whole.h >= 0 &&
                              window_h - whole.h <= 1;
    if (whole_screen) return chosen;
    int n = chosen;
    while (n > 1 && (std::int64_t{window_w} * n > usable.w || std::int64_t{window_h} * n > usable.h)) --n;
    return n;
}

int choose_display_scale(const ScaleFacts& facts, std::string& complaint) {
    complaint.clear();
    if (facts.own_setting && *facts.own_setting) {
        const int own = whole_number(facts.own_setting);
        // The length test refuses spellings such as "02", which whole_number reads as 2.
        if (own >= 1 && own <= MAX_DISPLAY_SCALE && std::strlen(facts.own_setting) == 1) return own;
        complaint = "DIRIDODUR_SCALE=" + shown(facts.own_setting) + " is not 1, 2, 3 or 4; drawing at scale 1";
        return 1;
    }
    if (const int gdk = whole_number(facts.gdk_scale)) return within_range(gdk);
    // 144 dpi gives floor(1.5 + 0.5) = 2, while 143 stays at 1.
    if (const int xft = scale_of_dpi(xft_dpi(facts.x_resources))) return xft;
    if (facts.output_scale > 0) return within_range(facts.output_scale);
    if (const int dpi = scale_of_dpi(facts.window_dpi)) return dpi;
    return 1;
}

}  // namespace diridodur::platform
