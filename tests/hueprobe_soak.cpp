// The random soak of hueprobe: runs of random moves, clicks, typing, copies and
// space-bar picks, some ended with Exit and some not (those end when the script runs
// out). After every run the read-outs must follow from the three texts, and a run
// whose pointer never went near Exit must not have ended.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/graphics/text_rules.h"  // the library's text-to-number rule, as the boxes read
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/soak.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"

namespace soak {
namespace {

namespace hl = diridodur::platform::headless;
using namespace diridodur;

// Around the Exit button of the 200 x 300 window, with room to spare.
bool near_exit(std::int32_t x, std::int32_t y) { return x >= 20 && x <= 180 && y >= 245 && y <= 300; }

struct Actor {
    std::mt19937_64 engine;
    bool exit_allowed = false;
    std::int32_t x = 0, y = 0;

    std::int32_t in(std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(engine); }

    void move() {
        std::int32_t nx, ny;
        do {
            // Mostly over the window, sometimes anywhere on the screen or past it.
            if (in(0, 9) < 8) {
                nx = in(-5, 205);
                ny = in(-5, 305);
            } else {
                nx = in(-100, 1100);
                ny = in(-100, 800);
            }
        } while (!exit_allowed && near_exit(nx, ny));
        x = nx;
        y = ny;
        hl::move_pointer(x, y);
    }
    void tap(int vk) {
        hl::press_key(vk);
        hl::wait_ms(static_cast<std::uint32_t>(in(0, 40)));
        hl::release_key(vk);
    }
    void act() {
        switch (in(0, 11)) {
            case 0: case 1: case 2: move(); break;
            case 3: hl::click(in(1, 3)); break;
            case 4: {
                // Into one of the three boxes, then typing.
                static constexpr std::int32_t rows[] = {25, 70, 107};
                x = in(40, 170);
                y = rows[in(0, 2)];
                hl::move_pointer(x, y);
                hl::click(1);
                break;
            }
            case 5: case 6: {
                static const int keys[] = {'0', '1', '2', '5', '9', 'A', 'Z', diridodur::platform::VK_BACK, diridodur::platform::VK_BACK,
                                           diridodur::platform::VK_RETURN, diridodur::platform::VK_ESCAPE, diridodur::platform::VK_TAB, diridodur::platform::VK_SPACE};
                tap(keys[in(0, 12)]);
                break;
            }
            case 7: {
                // A copy: Ctrl (and Shift or Alt) with C.
                hl::press_key(diridodur::platform::VK_CONTROL);
                const int extra = in(0, 2) == 0 ? diridodur::platform::VK_SHIFT : in(0, 1) ? diridodur::platform::VK_MENU : 0;
                if (extra) hl::press_key(extra);
                tap('C');
                if (extra) hl::release_key(extra);
                hl::release_key(diridodur::platform::VK_CONTROL);
                break;
            }
            case 8: {
                // A pick: the bar down and up, the pointer elsewhere, the bar again.
                tap(diridodur::platform::VK_SPACE);
                hl::wait_ms(static_cast<std::uint32_t>(in(0, 300)));
                move();
                tap(in(0, 5) ? diridodur::platform::VK_SPACE : diridodur::platform::VK_ESCAPE);
                break;
            }
            case 9: hl::wait_ms(static_cast<std::uint32_t>(in(0, 400))); break;
            case 10:
                hl::start_burst();
                move();
                hl::click(1);
                tap('7');
                hl::end_burst();
                break;
            default: if (in(0, 3) == 0) { hl::deactivate(); hl::activate(); } break;
        }
    }
    // A diagonal move onto Exit (both coordinates change) and a click.
    void exit() {
        x = x == 93 ? 94 : 93;
        y = y == 281 ? 282 : 281;
        hl::move_pointer(x, y);
        hl::wait_ms(60);
        hl::click(1);
    }
};

std::string hex_pair(std::int32_t v) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(v) & 0xFF);
    return buf;
}

std::string two_decimals(std::int32_t v) {
    const double f = v / 255.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%.2f", f < 0 ? "-" : "", std::fabs(f));
    return buf;
}

void check_readouts(const std::string& where) {
    hueprobe::update_colour_notations();
    const std::string red = object_value("RED"), green = object_value("GREEN"), blue = object_value("BLUE");
    const std::int32_t r = text_to_integer(red), g = text_to_integer(green), b = text_to_integer(blue);
    const std::string rgb = red + "," + green + "," + blue;
    const std::string html = "#" + hex_pair(r) + hex_pair(g) + hex_pair(b);
    const std::string opengl = two_decimals(r) + " " + two_decimals(g) + " " + two_decimals(b);
    if (object_value("RGB") != rgb || object_value("HTML") != html || object_value("OPENGL") != opengl)
        throw std::runtime_error(where + ": read-outs " + object_value("RGB") + " | " + object_value("HTML") + " | " +
                                 object_value("OPENGL") + " for the texts " + rgb);
}

}  // namespace

std::uint64_t run_hueprobe_soak(std::uint64_t seed, std::uint64_t actions, const Progress& progress) {
    Actor actor{std::mt19937_64(seed)};
    std::uint64_t done = 0, runs = 0, next_report = progress.every;
    while (done < actions) {
        reset_library();
        hl::install();
        hueprobe::reset_colour_notations();
        if (!diridodur::platform::set_current_directory(DIRIDODUR_SOURCE_DIR "/resources"))
            throw std::runtime_error("no resources folder");
        actor.exit_allowed = actor.in(0, 1) == 1;
        actor.x = actor.y = 0;
        const std::uint64_t length = static_cast<std::uint64_t>(actor.in(10, 200));
        for (std::uint64_t i = 0; i < length; ++i) actor.act();
        const bool scripted_exit = actor.exit_allowed && actor.in(0, 3) != 0;
        if (scripted_exit) actor.exit();
        done += length;
        const std::string where = "seed " + std::to_string(seed) + ", run " + std::to_string(++runs) + " (exit " +
                                  (actor.exit_allowed ? "allowed" : "not allowed") + ")";
        bool ended = false;
        try {
            ended = hueprobe::run() == 0;
        } catch (const hl::ScenarioExhausted&) {
        } catch (const hl::ProgramEnded&) {
        }
        if (ended && !actor.exit_allowed) throw std::runtime_error(where + ": ended without going near Exit");
        check_readouts(where);
        while (progress.every && done >= next_report) {
            progress.report(next_report);
            next_report += progress.every;
        }
    }
    return done;
}

}  // namespace soak
