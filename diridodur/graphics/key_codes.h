#pragma once
// Key codes as key_down, last_key_code, last_key_press, next_key_press and key_name
// take and give them (the desktop's virtual-key codes). Letters and digits are their
// capital ASCII codes ('A', '7').

#include <cstdint>

namespace diridodur {

inline constexpr std::int32_t KEY_BACKSPACE = 0x08;
inline constexpr std::int32_t KEY_TAB = 0x09;
inline constexpr std::int32_t KEY_ENTER = 0x0D;
inline constexpr std::int32_t KEY_SHIFT = 0x10;
inline constexpr std::int32_t KEY_CONTROL = 0x11;
inline constexpr std::int32_t KEY_ALT = 0x12;
inline constexpr std::int32_t KEY_CAPS_LOCK = 0x14;
inline constexpr std::int32_t KEY_ESCAPE = 0x1B;
inline constexpr std::int32_t KEY_SPACE = 0x20;
inline constexpr std::int32_t KEY_F1 = 0x70;
inline constexpr std::int32_t KEY_F10 = 0x79;

}  // namespace diridodur
