#include "hueprobe/screen_picker.h"

#include "diridodur/diridodur.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"
#include "hueprobe/magnifier.h"

namespace hueprobe {
namespace {

using namespace diridodur;

constexpr std::int32_t KEY_LEFT_BUTTON = 0x01;
// One read of the screen per frame at most while nothing arrives: the pointer moving
// over other programs' windows sends ours no message.
constexpr std::int32_t FRAME_MS = 16;
// How long the line saying the screen cannot be read stays, unless a key ends it.
constexpr std::int32_t LINE_LOOKS = 100;  // of PICK_WAIT_MS each, about two seconds

bool read_patch(ScreenPatch& patch) { return read_screen_around_pointer(MAGNIFIER_COLUMNS, MAGNIFIER_ROWS, patch); }

bool same(const ScreenPatch& a, const ScreenPatch& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool take_pressed(std::int32_t start_key) {
    return key_down(KEY_SPACE) == 1 || key_down(start_key) == 1 || key_down(KEY_LEFT_BUTTON) == 1;
}

bool escape_pressed() {
    if (last_key_code() != KEY_ESCAPE) return false;
    set_last_key_code(NO_EVENT);
    return true;
}

// The keys and the button that end a pick are let go before the loop goes on, and the
// click is forgotten, so that neither acts again on what lies under the pointer.
void release_all(std::int32_t start_key) {
    wait_for_release(KEY_SPACE);
    wait_for_release(start_key);
    wait_for_release(KEY_LEFT_BUTTON);
    reset_mouse_events();
}

void draw_palette() { draw_picture("palette", palette_x(), palette_y()); }

void tell_unreadable(std::int32_t start_key) {
    draw_unreadable_screen_line();
    for (std::int32_t i = 0; i < LINE_LOOKS && !window_gone(); ++i) {
        if (take_pressed(start_key) || escape_pressed()) break;
        wait_for_message(PICK_WAIT_MS);
    }
    release_all(start_key);
    if (!window_gone()) draw_palette();
}

}  // namespace

bool screen_pick_requested() {
    const KeyPress press = last_key_press();
    if (press.code != SCREEN_PICK_KEY || press.ctrl || press.alt) return false;
    set_last_key_code(NO_EVENT);
    return true;
}

void pick_from_screen(std::int32_t start_key) {
    const Color before = current_colour();
    sleep_ms(50);
    // Every key press the pick's message pumping dispatches becomes the last key code.
    set_last_key_code(NO_EVENT);
    wait_for_release(start_key);
    ScreenPatch patch, shown;
    if (!read_patch(patch)) {
        tell_unreadable(start_key);
        return;
    }
    for (;;) {
        if (window_gone()) return;
        // Drawn only when the screen around the pointer changed: a pointer at rest
        // costs one read a frame and nothing else.
        if (!same(patch, shown)) {
            shown = patch;
            set_current_colour(patch_centre(patch));
            draw_swatch(current_colour());
            draw_magnifier(patch);
        }
        if (take_pressed(start_key)) break;
        if (escape_pressed()) {
            set_current_colour(before);
            draw_swatch(before);
            draw_palette();
            return;
        }
        wait_for_message(FRAME_MS);
        if (!read_patch(patch)) patch = shown;
    }
    release_all(start_key);
    if (!window_gone()) take_colour(current_colour());
}

}  // namespace hueprobe
