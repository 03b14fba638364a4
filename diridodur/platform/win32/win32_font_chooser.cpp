// The font dialog is the desktop's own (ChooseFontW). Its answer fills the same fields
// as the Linux chooser's: face, height (the negative character height in pixels),
// weight and italic, with width, angle, underline and strike-out cleared; the
// character set and the rendering fields stay as they were.
#include <algorithm>
#include <string>

#include "diridodur/platform/win32/wide_text.h"
#include "diridodur/platform/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/win32/windows_api.h"
#include <commdlg.h>

namespace platform::win32 {

bool choose_font(LogFont& lf) {
    if (end_requested()) return false;
    // The dialog starts at the font asked for, or at the system font when none was.
    const LogFont from = lf.face_name[0] != '\0' ? lf : font_description(system_font());
    LOGFONTW start{};
    start.lfHeight = from.height;
    start.lfWeight = from.weight;
    start.lfItalic = from.italic;
    start.lfCharSet = lf.char_set;
    const std::wstring face =
        library_to_wide(std::string(from.face_name, strnlen(from.face_name, sizeof from.face_name)));
    face.copy(start.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = dialog_owner();
    cf.lpLogFont = &start;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS;
    const BOOL chosen = ChooseFontW(&cf);
    dialog_ended();
    if (!chosen) return false;
    // A face the library's 8-bit texts cannot hold is no answer.
    std::string name;
    if (!wide_to_library(start.lfFaceName, name) || name.empty()) return false;
    if (start.lfHeight == 0 || start.lfHeight < -13333 || start.lfHeight > 13333) return false;
    std::fill(std::begin(lf.face_name), std::end(lf.face_name), '\0');
    name.copy(lf.face_name, std::min<std::size_t>(name.size(), sizeof lf.face_name - 1));
    lf.height = start.lfHeight > 0 ? -start.lfHeight : start.lfHeight;
    lf.weight = start.lfWeight;
    lf.italic = start.lfItalic ? 1 : 0;
    lf.width = 0;
    lf.escapement = 0;
    lf.orientation = 0;
    lf.underline = 0;
    lf.strike_out = 0;
    return true;
}

}  // namespace platform::win32
