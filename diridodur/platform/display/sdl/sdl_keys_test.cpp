/*
 * Checks virtual_key against a table of expected codes, then against scancodes outside SDL's
 * range. The rows cover the ends of the letter and digit ranges, layouts that move or replace
 * letters, the single keys, and the keypad in both Num Lock states. A new key family needs only a
 * new row, since one loop runs them all.
 */
#include "diridodur/platform/display/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace diridodur::platform::sdl {
namespace {

struct KeyCase {
    // Printed when the row fails; the loop gives no other hint of which key was meant.
    const char* name;
    SDL_Scancode scancode;
    // What the layout types on the key. It matters only for character keys: 0x3C2 (a Greek sigma)
    // and 0xE9 (e with an acute accent) lie outside a to z, so those rows expect the code of the
    // position.
    SDL_Keycode symbol;
    // Decides the result for keypad digits and the point alone. Keypad Enter and keypad * are
    // tried with it off to show that they keep their code.
    bool num_lock;
    // An int like the function's result, so that EXPECT_EQ compares equal types; 0 expects that
    // the key has no code.
    int vk;
};

// One row per family of keys; each would be wrong if its range or row were off by one.
const KeyCase CASES[] = {
    {"first letter", SDL_SCANCODE_A, SDLK_a, true, 'A'},
    {"last letter", SDL_SCANCODE_Z, SDLK_z, true, 'Z'},
    {"letter by layout (German Y on the Z key)", SDL_SCANCODE_Z, SDLK_y, true, 'Y'},
    {"Greek letter keeps its position", SDL_SCANCODE_Q, 0x3C2, true, 'Q'},
    {"digit 1", SDL_SCANCODE_1, SDLK_1, true, '1'},
    {"digit 9", SDL_SCANCODE_9, SDLK_9, true, '9'},
    {"digit 0 after 9", SDL_SCANCODE_0, SDLK_0, true, '0'},
    {"AZERTY digit row stays digits", SDL_SCANCODE_2, 0xE9, true, '2'},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, true, 0x70},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, true, 0x79},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, true, 0x7B},
    {"F13", SDL_SCANCODE_F13, SDLK_F13, true, 0x7C},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, true, 0x0D},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, false, 0x0D},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true, 0x1B},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, true, 0x09},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, 0x08},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, true, 0x20},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, true, 0x25},
    {"up", SDL_SCANCODE_UP, SDLK_UP, true, 0x26},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, true, 0x27},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, true, 0x28},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, true, 0x2D},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, true, 0x2E},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, true, 0x24},
    {"End", SDL_SCANCODE_END, SDLK_END, true, 0x23},
    {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, true, 0x21},
    {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, true, 0x22},
    {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, true, 0x2C},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, true, 0x13},
    {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, true, 0x90},
    {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, true, 0x91},
    {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, false, 0x14},
    {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, 0x10},
    {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, true, 0x10},
    {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, true, 0x11},
    {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, true, 0x12},
    {"AltGr", SDL_SCANCODE_RALT, SDLK_RALT, true, 0x12},
    {"keypad 0, Num Lock on", SDL_SCANCODE_KP_0, SDLK_KP_0, true, 0x60},
    {"keypad 1, Num Lock on", SDL_SCANCODE_KP_1, SDLK_KP_1, true, 0x61},
    {"keypad 9, Num Lock on", SDL_SCANCODE_KP_9, SDLK_KP_9, true, 0x69},
    {"keypad point, Num Lock on", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, true, 0x6E},
    {"keypad 0, Num Lock off: Insert", SDL_SCANCODE_KP_0, SDLK_KP_0, false, 0x2D},
    {"keypad 5, Num Lock off: Clear", SDL_SCANCODE_KP_5, SDLK_KP_5, false, 0x0C},
    {"keypad 8, Num Lock off: up", SDL_SCANCODE_KP_8, SDLK_KP_8, false, 0x26},
    {"keypad point, Num Lock off: Delete", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, false, 0x2E},
    {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, false, 0x6A},
    {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, true, 0x6B},
    {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, true, 0x6D},
    {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, true, 0x6F},
    {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, true, 0xBA},
    {"slash", SDL_SCANCODE_SLASH, SDLK_SLASH, true, 0xBF},
    {"a keypad key's symbol never makes it a letter", SDL_SCANCODE_KP_7, SDLK_a, true, 0x67},
    {"no code: volume up", SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, true, 0},
    {"no code: unknown", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, true, 0},
};

TEST(SdlKeys, ScancodesBecomeVirtualKeys) {
    // EXPECT_EQ rather than ASSERT_EQ: a failing row does not stop the loop, so one run reports
    // every wrong key.
    for (const KeyCase& c : CASES)
        EXPECT_EQ(virtual_key(c.scancode, c.symbol, c.num_lock), c.vk) << c.name;
}

// These values would index outside the table if the range check did not return first. The symbol
// 'a' in the first two shows that a letter does not rescue a bad scancode.
TEST(SdlKeys, OutOfRangeScancodesHaveNoCode) {
    EXPECT_EQ(virtual_key(static_cast<SDL_Scancode>(-1), SDLK_a, true), 0);
    // SDL_NUM_SCANCODES is one past the last valid index, so this catches a check written with >
    // in place of >=.
    EXPECT_EQ(virtual_key(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), SDLK_a, true), 0);
    // Far beyond the end, with no symbol and Num Lock off, the answer is still 0.
    EXPECT_EQ(virtual_key(static_cast<SDL_Scancode>(100000), 0, false), 0);
}

}  // namespace
}  // namespace diridodur::platform::sdl
