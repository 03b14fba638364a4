#pragma once
// Changing a stored picture's pixels in the canvas: channel scaling, replacing one
// colour, mirrors and the colour negative, and deleting the picture. Nothing is drawn;
// the change shows the next time the picture is drawn.

#include <cstdint>
#include <string>

#include "diridodur/graphics/main_window.h"

namespace diridodur {

// Multiplies the components the channel word names ("ALL", "RED", "GREEN", "BLUE")
// by percent / 100, clamped to 0 .. 255 and rounded half to even.
void adjust_channels(const std::string& name, const std::string& channel, double percent);
void replace_color(const std::string& name, Color old_colour, Color new_colour);
// "HORIZONTALY" and "VERTICALY" mirror all but the drawn area's last column and row;
// "COLOR" makes the colour negative of the whole drawn area; other words do nothing.
void flip_picture(const std::string& name, const std::string& mode);
// Blackens the picture and removes its entry; later entries move down one slot.
void delete_picture(const std::string& name);

}  // namespace diridodur
