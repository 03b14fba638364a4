#pragma once
// Painting the button-like objects in each state: the drawn button (BUTTONC, lines and
// a centred caption), the picture buttons (BUTTON, BUTTONL) and the check boxes
// (CHECKBOX, CHECKBOXL), which show skin pictures. The state is the VALUE text:
// "1" up, "2" under the pointer, "3" pressed or ticked, "4" clicked (drawn button).

#include <cstdint>
#include <string>

namespace diridodur {

void paint_drawn_button(const std::string& value, const std::string& caption, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2);
// size_word "LARGE" or "SMALL" (any case).
void paint_picture_button(const std::string& size_word, const std::string& value, std::int32_t x, std::int32_t y);
void paint_check_box(const std::string& size_word, const std::string& value, std::int32_t x, std::int32_t y);

}  // namespace diridodur
