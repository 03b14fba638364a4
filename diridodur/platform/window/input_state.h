#pragma once
// Global input state as the desktop keeps it: pointer position, which keys and
// buttons are down, which were pressed since the last asynchronous query, Caps Lock.
// Backends write it when user input happens; the program reads it.

#include <cstdint>
#include <string>

#include "diridodur/platform/handles.h"

namespace diridodur::platform {

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_F10 = 0x79;

// Pointer position in screen coordinates. The desktop is asked once; the answer holds
// until the program next looks at its messages, sleeps or waits (or moves the pointer), so
// reading x and then y costs one question and both come from the same moment.
void get_cursor_pos(std::int32_t& x, std::int32_t& y);
// The pointer relative to the client area of the window, asked and kept as
// get_cursor_pos is; with no window, the screen position.
void get_window_cursor_pos(Hwnd hwnd, std::int32_t& x, std::int32_t& y);
// Makes the next get_cursor_pos ask the desktop again.
void forget_pointer_query();
void set_cursor_pos(std::int32_t x, std::int32_t y);

// High bit (the value is negative) while down; low bit when toggled (Caps Lock). The
// state as of the input message the program handles: it changes as key and button
// messages are taken from the queue, so a quick chord reported all at once still has
// Ctrl down while its C is handled.
std::int16_t get_key_state(int vk);

// The state now, as the input was reported: 0x8000 while down, | 1 when pressed since
// the last call for that key (which clears it).
std::int16_t get_async_key_state(int vk);

// Eight hexadecimal digits naming the active keyboard layout, e.g. "00000409".
std::string keyboard_layout_name();

// Written by the input layer and the backends. input_key_changed is the report (the
// asynchronous state); input_key_taken applies it to the synchronous state when the
// message that carries it is taken, or at once when no message carries it.
void input_key_changed(int vk, bool down);
void input_key_taken(int vk, bool down);
// Whether the key is down as reported, without touching the pressed-since bit.
bool reported_key_down(int vk);
void input_caps_lock(bool toggled);
void input_pointer_moved(std::int32_t x, std::int32_t y);
void reset_input_state();

// The position last recorded by input_pointer_moved (backends that cannot ask the
// desktop use it as the answer to get_cursor_pos).
void recorded_pointer(std::int32_t& x, std::int32_t& y);

}  // namespace diridodur::platform
