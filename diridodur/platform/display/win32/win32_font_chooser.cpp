// The font dialog is the desktop's own (ChooseFontW), listing the screen's fonts as the
// library asks for it: it starts at the system's choice, not at the font record. Its
// answer fills the whole record, as the dialog writes it: the face (in the library's
// code page), the height (the negative character height in pixels), width, angle,
// weight, slant, underline, strike-out, character set and the rendering fields.
#include <algorithm>
#include <string>

#include "diridodur/platform/system/win32/wide_text.h"
#include "diridodur/platform/display/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#include <commdlg.h>

namespace diridodur::platform::win32 {

bool choose_font(LogFont& lf) {
    if (end_requested()) return false;
    LOGFONTW answer{};
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = dialog_owner();
    cf.lpLogFont = &answer;
    cf.Flags = CF_SCREENFONTS;
    cf.nFontType = REGULAR_FONTTYPE;
    const BOOL chosen = ChooseFontW(&cf);
    dialog_ended();
    if (!chosen) return false;
    // A face the library's 8-bit texts cannot hold is no answer.
    std::string name;
    if (!wide_to_library(answer.lfFaceName, name) || name.empty()) return false;
    std::fill(std::begin(lf.face_name), std::end(lf.face_name), '\0');
    name.copy(lf.face_name, std::min<std::size_t>(name.size(), sizeof lf.face_name - 1));
    lf.height = answer.lfHeight;
    lf.width = answer.lfWidth;
    lf.escapement = answer.lfEscapement;
    lf.orientation = answer.lfOrientation;
    lf.weight = answer.lfWeight;
    lf.italic = answer.lfItalic ? 1 : 0;
    lf.underline = answer.lfUnderline ? 1 : 0;
    lf.strike_out = answer.lfStrikeOut ? 1 : 0;
    lf.char_set = answer.lfCharSet;
    lf.out_precision = answer.lfOutPrecision;
    lf.clip_precision = answer.lfClipPrecision;
    lf.quality = answer.lfQuality;
    lf.pitch_and_family = answer.lfPitchAndFamily;
    return true;
}

}  // namespace diridodur::platform::win32
