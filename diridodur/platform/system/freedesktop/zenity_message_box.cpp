#include "diridodur/platform/system/freedesktop/zenity_message_box.h"

#include <iterator>

#include "diridodur/platform/system/system.h"

namespace diridodur::platform::freedesktop {
namespace {

// zenity has an OK button, a Cancel button and extra buttons that print their label.
// Cancel also stands for a box closed without a button, so it carries the answer a
// closed box gives; Enter presses the box's first button (the default one).
struct BoxButtons {
    const char* ok;     // nullptr: an information box with one button
    int ok_id;
    const char* cancel;
    int cancel_id;
    const char* extra;  // nullptr: none
    int extra_id;
    bool cancel_is_default;
};

// By button style (the low four bits of the style).
constexpr BoxButtons BUTTONS[] = {
    {"OK", IDOK, nullptr, IDOK, nullptr, 0, false},
    {"OK", IDOK, "Cancel", IDCANCEL, nullptr, 0, false},
    {"Retry", IDRETRY, "Abort", IDABORT, "Ignore", IDIGNORE, true},
    {"Yes", IDYES, "Cancel", IDCANCEL, "No", IDNO, false},
    {"Yes", IDYES, "No", IDNO, nullptr, 0, false},
    {"Retry", IDRETRY, "Cancel", IDCANCEL, nullptr, 0, false},
};

const BoxButtons& buttons_of(std::uint32_t style) {
    const std::uint32_t kind = style & 0x0F;
    return kind < std::size(BUTTONS) ? BUTTONS[kind] : BUTTONS[0];
}

}  // namespace

std::vector<std::string> zenity_box_arguments(const std::string& text, const std::string& caption,
                                              std::uint32_t style) {
    const BoxButtons& b = buttons_of(style);
    const std::uint32_t icon = style & 0xF0;
    std::vector<std::string> argv = {"zenity"};
    if (!b.cancel) {
        argv.push_back(icon == MB_ICONHAND ? "--error" : icon == MB_ICONEXCLAMATION ? "--warning" : "--info");
    } else {
        argv.push_back("--question");
        argv.push_back(std::string("--cancel-label=") + b.cancel);
        if (b.extra) argv.push_back(std::string("--extra-button=") + b.extra);
        if (b.cancel_is_default) argv.push_back("--default-cancel");
        if (icon == MB_ICONHAND) argv.push_back("--icon-name=dialog-error");
        if (icon == MB_ICONEXCLAMATION) argv.push_back("--icon-name=dialog-warning");
    }
    argv.push_back(std::string("--ok-label=") + b.ok);
    argv.push_back("--no-markup");
    argv.push_back("--title=" + caption);
    argv.push_back("--text=" + text);
    return argv;
}

std::int32_t zenity_box_answer(std::uint32_t style, int exit_code, const std::string& output) {
    const BoxButtons& b = buttons_of(style);
    if (exit_code == 0) return b.ok_id;
    if (b.extra && output.rfind(b.extra, 0) == 0) return b.extra_id;
    return b.cancel_id;
}

}  // namespace diridodur::platform::freedesktop
