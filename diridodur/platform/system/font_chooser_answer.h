#pragma once
// A desktop font chooser's answer as a font description.

#include <string_view>

#include "diridodur/platform/text/font.h"

namespace diridodur::platform {

// The screen's resolution in dots per inch: a chooser's point sizes become pixels
// with it, as the desktop computes them for a 96-dpi screen.
inline constexpr int SCREEN_DPI = 96;

// Takes "family|style|size" (size in points, a fractional part allowed, one line,
// as `yad --font --separate-output` prints it). On success the face, the height (the
// negative character height in pixels), weight and italic are set and the width,
// angle, underline and strike-out cleared, as a font dialog fills the record; the
// character set and the rendering fields stay. False, and `lf` untouched, for an
// answer that is not of that form, a size outside 1..1000 points or a face the
// library's 8-bit texts cannot hold. Faces longer than 31 bytes are cut.
bool font_from_chooser_answer(std::string_view answer, LogFont& lf);

}  // namespace diridodur::platform
