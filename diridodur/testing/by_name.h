#pragma once
// Script steps that name objects instead of pixel positions. Each one is worked out
// when the program reaches it: the object's rectangle and VALUE are those of that
// moment, so a script can name objects the program has not made yet.

#include <cstddef>
#include <cstdint>
#include <string>

#include "diridodur/graphics/key_codes.h"
#include "diridodur/platform/raster/color.h"

namespace diridodur::testing {

// Key codes for tap_key and friends, the library's own (a test that uses both
// namespaces sees one name each); letters and digits are their capital ASCII codes.
using diridodur::KEY_BACKSPACE;
using diridodur::KEY_ENTER;
using diridodur::KEY_ESCAPE;
using diridodur::KEY_F1;
using diridodur::KEY_SPACE;
using diridodur::KEY_TAB;

// Actions, timed as a hand makes them.
// Moves onto the object and clicks it. The point is the object's centre, shifted by a
// pixel or two where needed so that both coordinates change (a movement along a line
// does not count for the event pass). An object that does not exist stops the run.
void click(const std::string& name, int button = 1);
// Moves onto the object's centre, or to (dx, dy) from its top-left corner.
void move_onto(const std::string& name);
void move_onto(const std::string& name, std::int32_t dx, std::int32_t dy);
// Moves to a screen position, for places no object covers (outside the window).
void move_to(std::int32_t x, std::int32_t y);
// Clicks the text box, removes its text with Backspace, types the text and presses
// Enter. Letters, digits, space and * + - . / \ can be typed; capitals through Caps Lock.
void type_into(const std::string& name, const std::string& text);
// Types the text's keys, as type_into does, without the click and Enter.
void type_keys(const std::string& text);
void tap_key(int vk);
void press_key(int vk);
void release_key(int vk);
// The next step happens once this much virtual time has passed.
void wait(std::uint32_t ms);
void close_window();

// Checks in the middle of the script; a failed check is reported and the script goes on.
void expect_value(const std::string& name, const std::string& value);
void expect_pixel(std::int32_t x, std::int32_t y, platform::Color color);
// A message box with exactly this text was shown since the previous message-box check.
void expect_message_box(const std::string& text);
// Keeps a copy of the window's pixels: platform::headless::captures()[the number
// returned], when every capture of the scenario is scripted through this function.
std::size_t capture();

}  // namespace diridodur::testing
