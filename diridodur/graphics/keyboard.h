#pragma once
// Keys as names: the virtual-key code the window procedure records becomes "ENTER",
// "F1", "a" or a Greek letter, after Caps Lock and the library's keyboard language.
// Also the ways to read keys (waiting or not) and the Greek-aware upper-casing.

#include <cstdint>
#include <string>

namespace diridodur {

std::string key_name(std::int32_t code);
std::string read_key();
std::string wait_key();
std::int32_t next_message_is_key();
std::int32_t key_down(std::int32_t code);
std::string keyboard_language();
void set_keyboard_language(const std::string& word);
std::string system_keyboard_language();
std::string greek_upper_case(const std::string& text);

}  // namespace diridodur
