/*
 * Turns an SDL scancode, the symbol the layout gives it and the Num Lock state into a one-byte
 * virtual-key code. A table indexed by scancode is built at compile time from the letter, digit
 * and function-key ranges plus a list of single keys. A lookup tries the typed letter first, then
 * the keypad rows, and falls back to the table, where 0 marks a key without a code.
 */
#include "diridodur/platform/display/sdl/sdl_keys.h"

#include <array>
#include <cstdint>

namespace diridodur::platform::sdl {
namespace {

struct KeyPair {
    int scancode;
    std::uint8_t vk;
};

// Keys whose code does not depend on Num Lock; letters and digits are filled in by range.
constexpr KeyPair FIXED_KEYS[] = {
    {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_ESCAPE, 0x1B},      {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},          {SDL_SCANCODE_SPACE, 0x20},       {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xBB},       {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_BACKSLASH, 0xDC},    {SDL_SCANCODE_NONUSHASH, 0xDC},   {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},   {SDL_SCANCODE_GRAVE, 0xC0},       {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_PERIOD, 0xBE},       {SDL_SCANCODE_SLASH, 0xBF},       {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},  {SDL_SCANCODE_SCROLLLOCK, 0x91},  {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_INSERT, 0x2D},       {SDL_SCANCODE_HOME, 0x24},        {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_END, 0x23},         {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_RIGHT, 0x27},        {SDL_SCANCODE_LEFT, 0x25},        {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_UP, 0x26},           {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},  {SDL_SCANCODE_KP_MINUS, 0x6D},    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_ENTER, 0x0D},     {SDL_SCANCODE_NONUSBACKSLASH, 0xE2}, {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_LCTRL, 0x11},        {SDL_SCANCODE_RCTRL, 0x11},       {SDL_SCANCODE_LSHIFT, 0x10},
    {SDL_SCANCODE_RSHIFT, 0x10},       {SDL_SCANCODE_LALT, 0x12},        {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_LGUI, 0x5B},         {SDL_SCANCODE_RGUI, 0x5C},
};

// Keypad keys: the code with Num Lock on, then with it off.
struct KeypadKey {
    int scancode;
    std::uint8_t with_num_lock;
    std::uint8_t without;
};
// These scancodes are not in FIXED_KEYS, so the table holds 0 for them and the search of these
// rows must come before it. With Num Lock off they share codes with the navigation keys: keypad 7
// gives 0x24, as Home does.
constexpr KeypadKey KEYPAD[] = {
    {SDL_SCANCODE_KP_0, 0x60, 0x2D}, {SDL_SCANCODE_KP_1, 0x61, 0x23}, {SDL_SCANCODE_KP_2, 0x62, 0x28},
    {SDL_SCANCODE_KP_3, 0x63, 0x22}, {SDL_SCANCODE_KP_4, 0x64, 0x25}, {SDL_SCANCODE_KP_5, 0x65, 0x0C},
    {SDL_SCANCODE_KP_6, 0x66, 0x27}, {SDL_SCANCODE_KP_7, 0x67, 0x24}, {SDL_SCANCODE_KP_8, 0x68, 0x26},
    {SDL_SCANCODE_KP_9, 0x69, 0x21}, {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x2E},
};

using Table = std::array<std::uint8_t, SDL_NUM_SCANCODES>;

constexpr Table make_table() {
    // Zeroed first, so a scancode that nothing below fills reads as having no code.
    Table t{};
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>('A' + i);
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>('1' + i);
    // SDL numbers the 0 key after 9, not before 1, so the loop over digits cannot reach it.
    t[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(0x70 + i);
    // SDL's scancodes jump between F12 and F13 while the codes run on: F12 is 0x70 + 11 = 0x7B,
    // F13 is 0x7C.
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(0x7C + i);
    for (const KeyPair& k : FIXED_KEYS) t[k.scancode] = k.vk;
    return t;
}
constexpr Table TABLE = make_table();

// The keys that type characters, where the layout decides which letter a key is.
bool character_key(SDL_Scancode sc) {
    // Punctuation positions count too, because some layouts put letters there: a French one types
    // m on the semicolon key. Return to Space lie between the two ranges and stay out.
    return (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_0) || (sc >= SDL_SCANCODE_MINUS && sc <= SDL_SCANCODE_SLASH) ||
           sc == SDL_SCANCODE_NONUSBACKSLASH;
}

}  // namespace

int virtual_key(SDL_Scancode scancode, SDL_Keycode symbol, bool num_lock) {
    // Must come first: the scancode indexes TABLE below without another check.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    // Symbol 'y' on the Z key gives 'A' + 24 = 'Y'. A symbol outside a to z, such as a Greek
    // letter, falls through to the key's position.
    if (character_key(scancode) && symbol >= 'a' && symbol <= 'z') return 'A' + (symbol - 'a');
    for (const KeypadKey& k : KEYPAD)
        if (k.scancode == scancode) return num_lock ? k.with_num_lock : k.without;
    return TABLE[scancode];
}

}  // namespace diridodur::platform::sdl
