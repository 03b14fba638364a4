// The font dialog on the desktop: yad's font chooser, started without a shell. Its
// answer ("family|style|size") becomes the font description; a cancel, a closed
// chooser or a desktop without yad leave the description as it was.

#include <string>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/system/font_chooser_answer.h"
#include "diridodur/platform/system/freedesktop/desktop_services.h"
#include "diridodur/platform/system/freedesktop/dialog_program.h"

namespace diridodur::platform::freedesktop {

bool choose_font(LogFont& lf) {
    if (backend().end_requested()) return false;
    const std::vector<std::string> argv = {"yad", "--font", "--separate-output", "--title=Font"};
    std::string answer;
    int code = 0;
    if (run_dialog_program(argv, answer, code) != DialogRun::ended || code != 0) return false;
    return font_from_chooser_answer(answer, lf);
}

}  // namespace diridodur::platform::freedesktop
