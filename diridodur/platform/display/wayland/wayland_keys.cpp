#include "diridodur/platform/display/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>

#include <array>

namespace diridodur::platform::wayland {
namespace {

struct KeyPair {
    std::uint16_t code;
    std::uint8_t vk;
};

// Keys whose code does not depend on the layout or Num Lock.
constexpr KeyPair FIXED_KEYS[] = {
    {KEY_ENTER, 0x0D},      {KEY_ESC, 0x1B},         {KEY_BACKSPACE, 0x08},  {KEY_TAB, 0x09},
    {KEY_SPACE, 0x20},      {KEY_MINUS, 0xBD},       {KEY_EQUAL, 0xBB},      {KEY_LEFTBRACE, 0xDB},
    {KEY_RIGHTBRACE, 0xDD}, {KEY_BACKSLASH, 0xDC},   {KEY_SEMICOLON, 0xBA},  {KEY_APOSTROPHE, 0xDE},
    {KEY_GRAVE, 0xC0},      {KEY_COMMA, 0xBC},       {KEY_DOT, 0xBE},        {KEY_SLASH, 0xBF},
    {KEY_CAPSLOCK, 0x14},   {KEY_SYSRQ, 0x2C},       {KEY_SCROLLLOCK, 0x91}, {KEY_PAUSE, 0x13},
    {KEY_INSERT, 0x2D},     {KEY_HOME, 0x24},        {KEY_PAGEUP, 0x21},     {KEY_DELETE, 0x2E},
    {KEY_END, 0x23},        {KEY_PAGEDOWN, 0x22},    {KEY_RIGHT, 0x27},      {KEY_LEFT, 0x25},
    {KEY_DOWN, 0x28},       {KEY_UP, 0x26},          {KEY_NUMLOCK, 0x90},    {KEY_KPSLASH, 0x6F},
    {KEY_KPASTERISK, 0x6A}, {KEY_KPMINUS, 0x6D},     {KEY_KPPLUS, 0x6B},     {KEY_KPENTER, 0x0D},
    {KEY_102ND, 0xE2},      {KEY_COMPOSE, 0x5D},     {KEY_LEFTCTRL, 0x11},   {KEY_RIGHTCTRL, 0x11},
    {KEY_LEFTSHIFT, 0x10},  {KEY_RIGHTSHIFT, 0x10},  {KEY_LEFTALT, 0x12},    {KEY_RIGHTALT, 0x12},
    {KEY_LEFTMETA, 0x5B},   {KEY_RIGHTMETA, 0x5C},
};

// The keyboard's letter rows, by evdev code: what a key is when the layout does not
// make it a letter.
constexpr std::uint16_t LETTER_KEYS[26] = {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
};

// Keypad keys: the code with Num Lock on, then with it off.
struct KeypadKey {
    std::uint16_t code;
    std::uint8_t with_num_lock;
    std::uint8_t without;
};
constexpr KeypadKey KEYPAD[] = {
    {KEY_KP0, 0x60, 0x2D}, {KEY_KP1, 0x61, 0x23}, {KEY_KP2, 0x62, 0x28}, {KEY_KP3, 0x63, 0x22},
    {KEY_KP4, 0x64, 0x25}, {KEY_KP5, 0x65, 0x0C}, {KEY_KP6, 0x66, 0x27}, {KEY_KP7, 0x67, 0x24},
    {KEY_KP8, 0x68, 0x26}, {KEY_KP9, 0x69, 0x21}, {KEY_KPDOT, 0x6E, 0x2E},
};

constexpr int CODES = 256;
using Table = std::array<std::uint8_t, CODES>;

constexpr Table make_table() {
    Table t{};
    for (int i = 0; i < 26; ++i) t[LETTER_KEYS[i]] = static_cast<std::uint8_t>('A' + i);
    for (int i = 0; i < 9; ++i) t[KEY_1 + i] = static_cast<std::uint8_t>('1' + i);
    t[KEY_0] = '0';
    for (int i = 0; i < 10; ++i) t[KEY_F1 + i] = static_cast<std::uint8_t>(0x70 + i);
    t[KEY_F11] = 0x7A;
    t[KEY_F12] = 0x7B;
    for (int i = 0; i < 12; ++i) t[KEY_F13 + i] = static_cast<std::uint8_t>(0x7C + i);
    for (const KeyPair& k : FIXED_KEYS) t[k.code] = k.vk;
    return t;
}
constexpr Table TABLE = make_table();

// The keys that type characters, where the layout decides which letter a key is.
bool character_key(std::uint32_t code) {
    return (code >= KEY_1 && code <= KEY_EQUAL) || (code >= KEY_Q && code <= KEY_RIGHTBRACE) ||
           (code >= KEY_A && code <= KEY_GRAVE) || (code >= KEY_BACKSLASH && code <= KEY_SLASH) ||
           code == KEY_102ND;
}

}  // namespace

int virtual_key(std::uint32_t code, std::uint32_t keysym, bool num_lock) {
    if (code >= CODES) return 0;
    // xkb's keysyms for the Latin letters are their ASCII codes.
    if (character_key(code)) {
        if (keysym >= 'a' && keysym <= 'z') return 'A' + static_cast<int>(keysym - 'a');
        if (keysym >= 'A' && keysym <= 'Z') return static_cast<int>(keysym);
    }
    for (const KeypadKey& k : KEYPAD)
        if (k.code == code) return num_lock ? k.with_num_lock : k.without;
    return TABLE[code];
}

}  // namespace diridodur::platform::wayland
