#include "hueprobe/colour_copy.h"

#include "diridodur/diridodur.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"

namespace hueprobe {
namespace {

using namespace diridodur;

constexpr int KEY_C = 0x43;
constexpr Color WHITE = 0xFFFFFF;

}  // namespace

// The window records each key press with the modifiers held at that moment, and text
// entry forgets it when it takes the key: keys typed into a text box never count here.
std::string requested_copy() {
    const KeyPress press = last_key_press();
    set_last_key_code(NO_EVENT);
    if (press.code != KEY_C || !press.ctrl) return "";
    if (press.alt) return "OPENGL";
    return press.shift ? "RGB" : "HTML";
}

void forget_copy_keys() { set_last_key_code(NO_EVENT); }

bool copy_readout(const std::string& readout) {
    if (!copy_to_clipboard(object_value(readout))) return false;
    flash_swatch();
    return true;
}

void flash_swatch() {
    const std::int32_t w = screen_width(), h = screen_height();
    const Color c = current_colour();
    set_line_style(1, 1, 1);
    fill_rectangle(20, h - 100, w - 20, h - 80, WHITE, c);
    sleep_ms(FLASH_MS);
    draw_swatch(c);
}

}  // namespace hueprobe
