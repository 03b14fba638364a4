#include "hueprobe/screen_picker.h"

#include "diridodur/diridodur.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"
#include "hueprobe/magnifier.h"

namespace hueprobe {
namespace {

using namespace diridodur;

constexpr std::int32_t KEY_LEFT_BUTTON = 0x01;
// The longest rest between two reads of the screen, a frame: the pointer moving over
// other programs' windows sends ours no message to wake it sooner.
constexpr std::int32_t FRAME_MS = 16;
// How long the line saying the screen cannot be read stays, unless a key ends it.
constexpr std::int32_t LINE_LOOKS = 100;  // of PICK_WAIT_MS each, about two seconds

bool read_patch(ScreenPatch& patch) { return read_screen_around_pointer(MAGNIFIER_COLUMNS, MAGNIFIER_ROWS, patch); }

bool same(const ScreenPatch& a, const ScreenPatch& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool take_pressed() {
    return key_down(KEY_SPACE) == 1 || key_down(SCREEN_PICK_KEY) == 1 || key_down(KEY_LEFT_BUTTON) == 1;
}

bool escape_pressed() {
    if (last_key_code() != KEY_ESCAPE) return false;
    set_last_key_code(NO_EVENT);
    return true;
}

// The keys and the button that take a colour are let go: at the start, so that the
// key that started the pick and a press from long ago (the click that last focused a
// box, a P typed into one) take nothing; at the end, with the click forgotten, so that
// neither acts again on what lies under the pointer.
void release_all() {
    wait_for_release(KEY_SPACE);
    wait_for_release(SCREEN_PICK_KEY);
    wait_for_release(KEY_LEFT_BUTTON);
    reset_mouse_events();
}

void draw_palette() { draw_picture("palette", palette_x(), palette_y()); }

void tell_unreadable() {
    draw_unreadable_screen_line();
    for (std::int32_t i = 0; i < LINE_LOOKS && !window_gone(); ++i) {
        if (take_pressed() || escape_pressed()) break;
        wait_for_message(PICK_WAIT_MS);
    }
    release_all();
    if (!window_gone()) draw_palette();
}

}  // namespace

bool screen_pick_requested() {
    const KeyPress press = last_key_press();
    if (press.code != SCREEN_PICK_KEY || press.ctrl || press.alt) return false;
    set_last_key_code(NO_EVENT);
    return true;
}

void pick_from_screen() {
    const Color before = current_colour();
    sleep_ms(50);
    // Every key press the pick's message pumping dispatches becomes the last key code.
    set_last_key_code(NO_EVENT);
    release_all();
    ScreenPatch patch, shown;
    if (!read_patch(patch)) {
        tell_unreadable();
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
        if (take_pressed()) break;
        if (escape_pressed()) {
            set_current_colour(before);
            draw_swatch(before);
            draw_palette();
            return;
        }
        wait_for_message(FRAME_MS);
        if (!read_patch(patch)) patch = shown;
    }
    release_all();
    if (!window_gone()) take_colour(current_colour());
}

}  // namespace hueprobe
