// The font dialog on the desktop: yad's font chooser, started without a shell. Its
// answer ("family|style|size") becomes the font description; a cancel, a closed
// chooser or a desktop without yad leave the description as it was.

#include <string>
#include <vector>

#include "diridodur/platform/system/font_chooser_answer.h"
#include "diridodur/platform/display/sdl/sdl_parts.h"

namespace diridodur::platform::sdl {

bool choose_font(LogFont& lf) {
    if (end_requested()) return false;
    const std::vector<std::string> argv = {"yad", "--font", "--separate-output", "--title=Font"};
    std::string answer;
    int code = 0;
    if (run_dialog_program(argv, answer, code) != DialogRun::ended || code != 0) return false;
    return font_from_chooser_answer(answer, lf);
}

}  // namespace diridodur::platform::sdl
