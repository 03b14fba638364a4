#include "diridodur/platform/display/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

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

// Symbols whose key is the same virtual key on every layout. A keyboard made by a
// program (a virtual keyboard types with a keymap of its own, its codes in any order)
// is read by its symbols; a symbol not here is read by the key's place.
struct SymbolKey {
    std::uint32_t keysym;
    std::uint8_t vk;
};
constexpr SymbolKey SYMBOL_KEYS[] = {
    {XKB_KEY_Return, 0x0D},      {XKB_KEY_Escape, 0x1B},       {XKB_KEY_BackSpace, 0x08},
    {XKB_KEY_Tab, 0x09},         {XKB_KEY_ISO_Left_Tab, 0x09}, {XKB_KEY_space, 0x20},
    {XKB_KEY_minus, 0xBD},       {XKB_KEY_equal, 0xBB},        {XKB_KEY_bracketleft, 0xDB},
    {XKB_KEY_bracketright, 0xDD}, {XKB_KEY_backslash, 0xDC},   {XKB_KEY_semicolon, 0xBA},
    {XKB_KEY_apostrophe, 0xDE},  {XKB_KEY_grave, 0xC0},        {XKB_KEY_comma, 0xBC},
    {XKB_KEY_period, 0xBE},      {XKB_KEY_slash, 0xBF},        {XKB_KEY_Caps_Lock, 0x14},
    {XKB_KEY_Print, 0x2C},       {XKB_KEY_Scroll_Lock, 0x91},  {XKB_KEY_Pause, 0x13},
    {XKB_KEY_Insert, 0x2D},      {XKB_KEY_Home, 0x24},         {XKB_KEY_Prior, 0x21},
    {XKB_KEY_Delete, 0x2E},      {XKB_KEY_End, 0x23},          {XKB_KEY_Next, 0x22},
    {XKB_KEY_Right, 0x27},       {XKB_KEY_Left, 0x25},         {XKB_KEY_Down, 0x28},
    {XKB_KEY_Up, 0x26},          {XKB_KEY_Num_Lock, 0x90},     {XKB_KEY_Menu, 0x5D},
    {XKB_KEY_Control_L, 0x11},   {XKB_KEY_Control_R, 0x11},    {XKB_KEY_Shift_L, 0x10},
    {XKB_KEY_Shift_R, 0x10},     {XKB_KEY_Alt_L, 0x12},        {XKB_KEY_Alt_R, 0x12},
    {XKB_KEY_Super_L, 0x5B},     {XKB_KEY_Super_R, 0x5C},
};

int symbol_key(std::uint32_t keysym) {
    // xkb's symbols for the Latin letters and the digits are their ASCII codes.
    if (keysym >= 'a' && keysym <= 'z') return 'A' + static_cast<int>(keysym - 'a');
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) return static_cast<int>(keysym);
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24) return 0x70 + static_cast<int>(keysym - XKB_KEY_F1);
    for (const SymbolKey& k : SYMBOL_KEYS)
        if (k.keysym == keysym) return k.vk;
    return 0;
}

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

}  // namespace

int virtual_key(std::uint32_t code, std::uint32_t keysym, bool num_lock) {
    for (const KeypadKey& k : KEYPAD)
        if (k.code == code) return num_lock ? k.with_num_lock : k.without;
    if (const int vk = symbol_key(keysym)) return vk;
    return code < CODES ? TABLE[code] : 0;
}

}  // namespace diridodur::platform::wayland
