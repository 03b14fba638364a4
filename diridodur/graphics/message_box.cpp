/*
 * Translates keyword texts into a platform style, shows the box and translates the button code
 * back into an answer word. Constant tables hold both directions. The only state is a count that
 * message_box raises; the about box goes straight to the platform and is not counted.
 */
#include "diridodur/graphics/message_box.h"

#include <cstdint>

#include "diridodur/graphics/message_box_internal.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {
namespace {

struct MessageBoxState {
    std::uint32_t shown = 0;
};
MessageBoxState mb;

// The word must be stored in upper case, because style_of raises the caller's word to upper case
// before comparing.
struct StyleWord {
    const char* word;
    std::uint32_t style;
};

constexpr StyleWord BUTTON_SETS[] = {
    {"OK", platform::MB_OK},
    {"OK/CANCEL", platform::MB_OKCANCEL},
    {"YES/NO", platform::MB_YESNO},
    {"YES/NO/CANCEL", platform::MB_YESNOCANCEL},
    {"ABORT/RETRY/IGNORE", platform::MB_ABORTRETRYIGNORE},
    {"RETRY/CANCEL", platform::MB_RETRYCANCEL},
};

constexpr StyleWord ICONS[] = {
    {"!", platform::MB_ICONEXCLAMATION},
    {"?", platform::MB_ICONQUESTION},
    {"X", platform::MB_ICONHAND},
    {"I", platform::MB_ICONASTERISK},
};

constexpr StyleWord MODALITIES[] = {
    {"SYSTEM", platform::MB_SYSTEMMODAL},
    {"APPLICATION", platform::MB_TASKMODAL},
};

struct Answer {
    int code;
    const char* word;
};

constexpr Answer ANSWERS[] = {
    {platform::IDYES, "yes"},     {platform::IDNO, "no"},         {platform::IDOK, "ok"},
    {platform::IDRETRY, "retry"}, {platform::IDCANCEL, "cancel"}, {platform::IDABORT, "abort"},
    {platform::IDIGNORE, "ignore"},
};

// The style of the first word of the table that matches, 0 when none does.
template <std::size_t N>
std::uint32_t style_of(const std::string& word, const StyleWord (&table)[N]) {
    const std::string upper = upper_ascii(word);
    for (const StyleWord& entry : table)
        if (upper == entry.word) return entry.style;
    return 0;
}

}  // namespace

std::string message_box(const std::string& caption, const std::string& text, const std::string& buttons,
                        const std::string& icon, const std::string& modality) {
    // Adding works like combining flags, since each table gives at most one value and the three
    // groups use separate bits: "yes/no", "x", "system" become MB_YESNO + MB_ICONHAND +
    // MB_SYSTEMMODAL.
    const std::uint32_t style = style_of(buttons, BUTTON_SETS) + style_of(icon, ICONS) + style_of(modality, MODALITIES);
    // Counted before the result is known, so a box that could not be shown still counts as a
    // reported problem.
    ++mb.shown;
    const int code = platform::message_box(0, text, caption, style);
    for (const Answer& a : ANSWERS)
        if (a.code == code) return a.word;
    // Reached for code 0, a box that failed, and for codes without an entry.
    return std::string();
}

void show_about() {
    platform::message_box(0,
                          "Duvizuv Ozader 0.912-\n"
                          "A single-window GUI library that draws every widget itself.\n"
                          "Made by Orvel Dunstrel.",
                          "About Orvel`s Duvizuv Ozader", platform::MB_SYSTEMMODAL);
}

std::string unit_version() { return "0.912-"; }

std::uint32_t message_boxes_shown() { return mb.shown; }

void reset_message_box_state() { mb = MessageBoxState{}; }

}  // namespace diridodur
