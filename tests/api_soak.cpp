// The random-API soak: random public calls with extreme arguments, interleaved with
// scripted input and event passes. The headless display throws ScenarioExhausted
// where a call waits for input the script will not give; the soak goes on from there,
// as it does after a call that closed the window.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/graphics/keyboard.h"
#include "diridodur/graphics/main_window_internal.h"  // surface rectangles no window gives
#include "diridodur/graphics/message_wait.h"
#include "diridodur/graphics/pointer.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "tests/soak.h"

namespace soak {
namespace {

namespace hl = diridodur::platform::headless;
using namespace diridodur;

// One engine feeds every draw, so a run is fixed by its seed and by the order of the draws: adding
// or removing a single draw changes all later calls. A seed repeats a run only with the same
// compiler and standard library, because C++ leaves open both the distribution's algorithm and the
// order in which function arguments are evaluated.
struct Random {
    std::mt19937_64 engine;
    explicit Random(std::uint64_t seed) : engine(seed) {}

    // Both ends are included, and lo must not exceed hi, which the distribution requires.
    std::int32_t in(std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(engine);
    }
    // The draw is 0 to 99, so chance(5) is true for 0 to 4, five times in a hundred.
    bool chance(int percent) { return in(0, 99) < percent; }
    // Mostly where things are, now and then an extreme.
    std::int32_t coordinate() {
        // The ends of the 32-bit range and their neighbours, where adding, subtracting or negating
        // overflows (INT32_MIN has no positive counterpart), and values around 0 and 65535.
        static constexpr std::array<std::int32_t, 10> extremes = {
            INT32_MIN, INT32_MIN + 1, -1'000'000'000, -65536, -1, 0, 65535, 1'000'000'000, INT32_MAX - 1, INT32_MAX};
        // Of the ten outcomes, seven fall to the default, which reaches a little past each side of
        // a 1024-wide screen. An extreme, any 32-bit value and a value within 5000 of zero get one
        // each.
        switch (in(0, 9)) {
            case 0: return extremes[static_cast<std::size_t>(in(0, extremes.size() - 1))];
            case 1: return in(INT32_MIN, INT32_MAX);
            case 2: return in(-5000, 5000);
            default: return in(-50, 1100);
        }
    }
    // From a little before v to `reach` after it, within 32 bits.
    std::int32_t near(std::int32_t v, std::int32_t reach) {
        // The sum is made in 64 bits, as v may already lie at the end of the range:
        // near(INT32_MAX, 64) gives INT32_MAX - 2 to INT32_MAX instead of overflowing.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} + in(-2, reach), INT32_MIN, INT32_MAX));
    }
    // One colour in ten is any 32-bit value, with bits set above the 24 that hold blue, green and
    // red.
    Color colour() { return chance(10) ? static_cast<Color>(in(INT32_MIN, INT32_MAX)) : static_cast<Color>(in(0, 0xFFFFFF)); }
    std::string text() {
        // The explicit length in std::string("\0x", 2) keeps the leading zero byte; without it the
        // string would end there and be empty. The last entry is not valid UTF-8.
        static const std::array<std::string, 12> texts = {
            "", "a", "Hello, world", "255", "-1", "0.5", std::string(300, 'w'), "\xc3\xa9t\xc3\xa9", "a\tb\nc",
            "(1,2,3)", std::string("\0x", 2), "\xff\xfe\x80"};
        return texts[static_cast<std::size_t>(in(0, texts.size() - 1))];
    }
    std::string name() {
        // The list is short so that calls meet: a picture or object made under one name is likely
        // to be used, replaced or deleted by a later call.
        static const std::array<std::string, 6> names = {"a", "b", "pic", "", "RED", "window1"};
        return names[static_cast<std::size_t>(in(0, names.size() - 1))];
    }
    std::string type() {
        static const std::array<std::string, 14> types = {"window",   "layer",    "textbox", "comment", "label",
                                                          "progressbar", "checkboxl", "checkbox", "button", "buttonc",
                                                          "buttonl",  "icon",     "nonsense", ""};
        return types[static_cast<std::size_t>(in(0, types.size() - 1))];
    }
};

// Scripted input the next calls that look for input will find.
void script_input(Random& r) {
    // Between one and six steps, often too few to finish an entry, so that calls also run out of
    // input.
    const int n = r.in(1, 6);
    for (int i = 0; i < n; ++i) {
        switch (r.in(0, 7)) {
            case 0: hl::move_pointer(r.coordinate(), r.coordinate()); break;
            case 1: hl::move_pointer(r.in(0, 1023), r.in(0, 767)); break;
            case 2: hl::click(r.in(1, 3)); break;
            // This range has 115 codes, so a given key is rare here. The cases below give Enter,
            // Escape, Backspace and Tab odds of their own.
            case 3: hl::tap_key(r.in(0x08, 0x7A)); break;
            case 4: hl::tap_key(r.chance(50) ? diridodur::platform::VK_RETURN : diridodur::platform::VK_ESCAPE); break;
            case 5: hl::tap_key(diridodur::platform::VK_BACK); break;
            case 6: hl::wait_ms(static_cast<std::uint32_t>(r.in(0, 500))); break;
            default: hl::tap_key(diridodur::platform::VK_TAB); break;
        }
    }
}

// Each of the 48 cases is equally likely, and default stands for 47. A new case needs the upper
// bound raised too, or it is never drawn. Most results are thrown away, since the soak looks for
// calls that throw or never return rather than for wrong values.
void call_once(Random& r) {
    switch (r.in(0, 47)) {
        case 0: set_pixel(r.coordinate(), r.coordinate(), r.colour()); break;
        case 1: (void)get_pixel(r.coordinate(), r.coordinate()); break;
        case 2: draw_line(r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate(), r.colour()); break;
        case 3: draw_rectangle(r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate(), r.colour()); break;
        case 4: fill_rectangle(r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate(), r.colour(), r.colour()); break;
        case 5: draw_circle(r.coordinate(), r.coordinate(), r.coordinate(), r.colour()); break;
        case 6: if (r.chance(5)) clear_to_color(r.colour()); break;
        case 7: draw_text(r.coordinate(), r.coordinate(), r.text()); break;
        case 8: move_text_to(r.coordinate(), r.coordinate()); break;
        case 9: write_line(r.text()); break;
        case 10: write_centered(r.text()); break;
        case 11: (void)text_width(r.text()); (void)text_height(r.text()); break;
        // The one result that is checked: any number, 0 and INT32_MIN included, must give some
        // text.
        case 12: if (int_to_text(r.coordinate()).empty()) throw std::runtime_error("int_to_text gave nothing"); break;
        case 13: set_back_mode(r.chance(50) ? "TRANSPARENT" : "OPAQUE"); set_text_color(r.colour()); break;
        // Every drawing of a picture repaints it pixel by pixel, so pictures are mostly
        // of icon size and only now and then as large as the canvas.
        case 14: {
            // The first corner is kept in variables because the second is drawn relative to it. As
            // near() starts 2 below its base, some rectangles come out empty or reversed.
            const std::int32_t x = r.coordinate(), y = r.coordinate();
            if (r.chance(10)) register_picture(r.name(), x, y, r.coordinate(), r.coordinate());
            else register_picture(r.name(), x, y, r.near(x, 64), r.near(y, 64));
            break;
        }
        case 15: {
            const std::int32_t x = r.in(-10, 2100), y = r.in(-10, 1300);
            if (r.chance(5)) register_picture(r.name(), x, y, r.in(-10, 2100), r.in(-10, 1300));
            else register_picture(r.name(), x, y, r.near(x, 64), r.near(y, 64));
            break;
        }
        case 16: draw_picture(r.name(), r.coordinate(), r.coordinate()); break;
        case 17: fill_picture_area(r.name(), r.coordinate(), r.coordinate(), r.colour()); break;
        case 18: (void)picture_info(r.name(), r.chance(50) ? "SIZEX" : "SIZEY"); break;
        case 19: copy_picture(r.name(), r.name(), r.coordinate(), r.coordinate()); break;
        case 20: set_canvas_pixel(r.coordinate(), r.coordinate(), r.colour()); (void)get_canvas_pixel(r.coordinate(), r.coordinate()); break;
        case 21: put_picture_pixel(r.coordinate(), r.coordinate(), r.colour()); break;
        // Tiling repeats the picture across the surface, so it gets one draw in five.
        case 22: if (r.chance(20)) tile_picture(r.name()); else draw_picture_centered(r.name()); break;
        case 23: dissolve(r.name(), r.coordinate()); break;
        case 24: scan_lines(r.name(), r.coordinate()); break;
        case 25: if (r.chance(10)) smooth(r.name()); break;
        case 26: move_picture(r.name(), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate()); break;
        case 27: erase_picture_trail(r.name(), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate()); break;
        case 28:
            create_object(r.name(), r.type(), r.text(), r.chance(20) ? "window1" : "no", "", "", r.coordinate(),
                          r.coordinate(), r.coordinate(), r.coordinate());
            break;
        case 29:
            // Unlike the case above, these corners stay within the range of a 1024 by 768 screen,
            // where scripted clicks can hit the objects. The corners are drawn independently, so
            // the second may lie before the first.
            create_object(r.name(), r.type(), r.text(), "no", "", "", r.in(0, 1000), r.in(0, 700), r.in(0, 1000),
                          r.in(0, 700));
            break;
        case 30: {
            static const std::array<std::string, 8> properties = {"X1", "Y1", "X2", "Y2", "VALUE", "TYPE", "EXTRA2", "NAME"};
            // The index bound 7 is written out and must follow the size of the array above.
            set_object_property(r.name(), properties[static_cast<std::size_t>(r.in(0, 7))], r.text(), r.coordinate());
            break;
        }
        case 31: (void)object_value(r.name()); (void)object_geometry(r.name(), "X2"); break;
        case 32: delete_object(r.name(), r.chance(50) ? "NAME" : "TYPE"); break;
        case 33: draw_all_objects(); break;
        case 34: (void)objects_at(r.coordinate(), r.coordinate()); break;
        case 35: script_input(r); run_event_pass(); break;
        // The input is scripted before the edit starts waiting for it. If it runs out first,
        // ScenarioExhausted leaves from here and only this call is given up.
        case 36: script_input(r); move_text_to(r.coordinate(), r.coordinate()); (void)edit_text_box(r.text()); break;
        case 37:
            // The window takes the surface's size: a real one costs its area (and every
            // drawing on it), so the soak moves only windows of screen size.
            if (screen_width() <= 1024 && screen_height() <= 768) {
                // The rectangle is read back after the move, so that later calls draw against the
                // window's new place.
                move_main_window(r.coordinate(), r.coordinate());
                read_window_rect();
            }
            break;
        case 38:
            // The rectangle stays in force for the calls that follow, so the painters also meet
            // reversed, empty and huge surfaces.
            if (r.chance(90))
                set_surface_rect(r.in(-100, 1100), r.in(-100, 800), r.in(-100, 1100), r.in(-100, 800));
            else
                set_surface_rect(r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate());
            break;
        case 39: draw_status_square(r.colour()); break;
        case 40:
            paint_window(r.text(), r.in(0, 2), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate());
            break;
        case 41: draw_surface_frame(); break;
        case 42: paint_text_box(r.text(), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate()); break;
        case 43: paint_progress_bar(r.text(), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate()); break;
        case 44: paint_drawn_button(r.text(), r.text(), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate()); break;
        case 45: paint_comment(r.text(), r.coordinate(), r.coordinate()); break;
        case 46: set_pointer_position(r.coordinate(), r.coordinate()); (void)pointer_x(); break;
        default: script_input(r); (void)wait_for_message(r.in(0, 200)); (void)key_down(r.in(0, 255)); break;
    }
}

// A failure here gets the seed and call number only when thrown inside the try block of
// run_api_soak; elsewhere it leaves that function as it is.
void fresh_window() {
    if (!open_main_window("soak", 640, 480, 0)) throw std::runtime_error("the soak's window did not open");
}

}  // namespace

// Calls are counted from 1, and one that is cut short still counts. The first std::runtime_error
// from a call ends the soak.
std::uint64_t run_api_soak(std::uint64_t seed, std::uint64_t calls, const Progress& progress) {
    Random r(seed);
    fresh_window();
    for (std::uint64_t done = 1; done <= calls; ++done) {
        // Keep the headless records (boxes, captures, choosers) and the tables from
        // growing for ever: start over now and then, as a test would.
        if (done % 5000 == 0) {
            // The order matters: the library is reset, then the display replaced, and only then is
            // a window opened on it. The random engine runs on, so reaching call 7000 again means
            // starting from call 1.
            reset_library();
            hl::install();
            fresh_window();
        }
        // The try block holds a single call, so an exception gives up the rest of that case and
        // nothing more. The check for an open window covers calls that closed it without throwing.
        try {
            if (!main_window_open()) fresh_window();
            call_once(r);
        } catch (const hl::ScenarioExhausted&) {
            // A call waited for input the script does not give: as a user who stopped.
        } catch (const hl::ProgramEnded&) {
            fresh_window();
        } catch (const std::runtime_error& e) {
            // The text reads like "seed 7, call 1234: int_to_text gave nothing"; running that seed
            // for at least 1234 calls leads back to it.
            throw std::runtime_error("seed " + std::to_string(seed) + ", call " + std::to_string(done) + ": " + e.what());
        }
        // An interval of 0 means no reports, and testing it first avoids a remainder by zero.
        if (progress.every && done % progress.every == 0) progress.report(done);
    }
    return calls;
}

}  // namespace soak
