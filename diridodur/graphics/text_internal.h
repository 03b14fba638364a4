#pragma once
// Inside the library, beside text.h: the description of the current font and the
// module's reset. Not installed: programs see only the public header.

#include "diridodur/graphics/text.h"
#include "diridodur/platform/text/log_font.h"

namespace diridodur {

// The description the current font was made from.
const platform::LogFont& font_record();

void reset_text_state();

}  // namespace diridodur
