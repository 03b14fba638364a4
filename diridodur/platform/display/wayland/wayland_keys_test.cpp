#include "diridodur/platform/display/wayland/wayland_keys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

using diridodur::platform::wayland::virtual_key;

TEST(WaylandKeys, KeysBecomeTheLibrarysVirtualKeys) {
    struct Case {
        std::uint32_t code, keysym;
        bool num_lock;
        int vk;
    };
    const Case cases[] = {
        {KEY_A, XKB_KEY_a, false, 'A'},
        // The layout decides the letter: on a French keyboard the Q position types A.
        {KEY_Q, XKB_KEY_a, false, 'A'},
        {KEY_Z, XKB_KEY_y, false, 'Y'},
        // A letter key the layout makes something else is its position's letter.
        {KEY_W, XKB_KEY_Cyrillic_tse, false, 'W'},
        {KEY_1, XKB_KEY_1, false, '1'},
        {KEY_0, XKB_KEY_0, false, '0'},
        {KEY_SPACE, XKB_KEY_space, false, 0x20},
        {KEY_ENTER, XKB_KEY_Return, false, 0x0D},
        {KEY_ESC, XKB_KEY_Escape, false, 0x1B},
        {KEY_F1, XKB_KEY_F1, false, 0x70},
        {KEY_F11, XKB_KEY_F11, false, 0x7A},
        {KEY_F12, XKB_KEY_F12, false, 0x7B},
        {KEY_LEFTCTRL, XKB_KEY_Control_L, false, 0x11},
        {KEY_RIGHTSHIFT, XKB_KEY_Shift_R, false, 0x10},
        {KEY_RIGHTALT, XKB_KEY_ISO_Level3_Shift, false, 0x12},
        {KEY_PAGEDOWN, XKB_KEY_Next, false, 0x22},
        {KEY_KP7, XKB_KEY_KP_7, true, 0x67},
        {KEY_KP7, XKB_KEY_KP_Home, false, 0x24},
        {KEY_KPENTER, XKB_KEY_KP_Enter, false, 0x0D},
        {KEY_102ND, XKB_KEY_less, false, 0xE2},
        // A keymap made by a program puts its symbols on any code.
        {KEY_1, XKB_KEY_2, false, '2'},
        {KEY_ESC, XKB_KEY_5, false, '5'},
        {KEY_2, XKB_KEY_Return, false, 0x0D},
        {KEY_3, XKB_KEY_c, false, 'C'},
        // On AZERTY the digit row's own symbols are accented letters: its place counts.
        {KEY_2, XKB_KEY_eacute, false, '2'},
        {KEY_MUTE, XKB_KEY_XF86AudioMute, false, 0},
        {300, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtual_key(c.code, c.keysym, c.num_lock), c.vk) << "evdev " << c.code << " keysym " << c.keysym;
}

}  // namespace
