/*
 * Turns the three component texts into one colour and three read-outs, and does so only when a
 * text differs from the one remembered in `ns`. The RGB read-out repeats the texts as typed, while
 * the other two are built from the parsed numbers.
 */
#include "hueprobe/colour_notations.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/objects/object_table.h"

namespace hueprobe {
namespace {

struct NotationState {
    std::string last_red, last_green, last_blue;
    std::int32_t red = 0, green = 0, blue = 0;
    diridodur::Color current = 0;
};
NotationState ns;

// Only the low byte counts, so 300 (0x12C) gives 2C and -5 gives FB.
std::string hex_pair(std::int32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    const unsigned low = static_cast<unsigned>(v) & 0xFF;
    return {digits[low >> 4], digits[low & 0xF]};
}

// Two decimals, rounded to the nearest hundredth; the sign comes from the value before
// rounding, so a small negative value reads as -0.00.
std::string two_decimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%.2f", v < 0 ? "-" : "", std::fabs(v));
    return buf;
}

}  // namespace

void reset_colour_notations() { ns = NotationState{}; }

bool update_colour_notations() {
    using namespace diridodur;
    const std::string red = object_value("RED"), green = object_value("GREEN"), blue = object_value("BLUE");
    // Texts are compared, not numbers, so going from 010 to 10 is a change.
    if (red == ns.last_red && green == ns.last_green && blue == ns.last_blue) return false;
    ns.last_red = red;
    ns.last_green = green;
    ns.last_blue = blue;
    ns.red = text_to_integer(red);
    ns.green = text_to_integer(green);
    ns.blue = text_to_integer(blue);
    ns.current = make_color(ns.red, ns.green, ns.blue);
    set_object_property("RGB", "VALUE", red + "," + green + "," + blue, 0);
    set_object_property("HTML", "VALUE", "#" + hex_pair(ns.red) + hex_pair(ns.green) + hex_pair(ns.blue), 0);
    set_object_property("OPENGL", "VALUE",
                        two_decimals(component_fraction(ns.red)) + " " + two_decimals(component_fraction(ns.green)) + " " +
                            two_decimals(component_fraction(ns.blue)),
                        0);
    return true;
}

// Nothing is clamped: 300 gives about 1.18. Dividing by 255.0 keeps the fraction an integer
// division would drop.
double component_fraction(std::int32_t v) { return v / 255.0; }

diridodur::Color current_colour() { return ns.current; }
// Leaves the texts and read-outs alone, so an update that finds the texts unchanged keeps this
// colour.
void set_current_colour(diridodur::Color c) { ns.current = c; }

// The parsed numbers and the current colour stay as they are.
void release_colour_texts() {
    ns.last_red.clear();
    ns.last_green.clear();
    ns.last_blue.clear();
}

}  // namespace hueprobe
