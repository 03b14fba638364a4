#pragma once
// Painting the objects that show text or a value: text boxes, comments and labels,
// progress bars, and icons (a picture over a caption band). Text goes out in whatever
// text colour, background and font are current; only icons set a colour of their own.

#include <cstdint>
#include <string>

namespace diridodur {

// A black box framed in blue from x1 to x2, th("A") + 8 high whatever y2 is, with the
// text inside. Leaves the line style at (0, 0, 1).
void paint_text_box(const std::string& text, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void paint_comment(const std::string& text, std::int32_t x, std::int32_t y);
// The text box's frame, a red bar for the percentage (not limited to 100) and the
// value followed by "%".
void paint_progress_bar(const std::string& value, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The picture centred over the band " " + caption + " "; leaves the text colour white.
void paint_icon(const std::string& picture, const std::string& caption, std::int32_t x, std::int32_t y);

}  // namespace diridodur
