#include <cstdio>

#include "diridodur/platform/sdl/sdl_parts.h"
#include "diridodur/platform/system.h"

namespace platform::sdl {
namespace {

struct BoxButtons {
    int count;
    int ids[3];
    const char* labels[3];
    int escape;   // the button Escape presses, 0 for none
    int dismiss;  // the answer when the box is closed without a button
};

// Per button style (the low four bits): Enter presses the first button.
constexpr BoxButtons BUTTONS[] = {
    {1, {IDOK}, {"OK"}, IDOK, IDOK},
    {2, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL, IDCANCEL},
    {3, {IDABORT, IDRETRY, IDIGNORE}, {"Abort", "Retry", "Ignore"}, 0, IDABORT},
    {3, {IDYES, IDNO, IDCANCEL}, {"Yes", "No", "Cancel"}, IDCANCEL, IDCANCEL},
    {2, {IDYES, IDNO}, {"Yes", "No"}, 0, IDNO},
    {2, {IDRETRY, IDCANCEL}, {"Retry", "Cancel"}, IDCANCEL, IDCANCEL},
};

std::uint32_t icon_flag(std::uint32_t style) {
    switch (style & 0xF0) {
        case MB_ICONHAND: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

std::int32_t message_box(const std::string& text, const std::string& caption, std::uint32_t style) {
    const std::uint32_t kind = style & 0xF;
    const BoxButtons& b = BUTTONS[kind < std::size(BUTTONS) ? kind : 0];
    SDL_MessageBoxButtonData buttons[3] = {};
    for (int i = 0; i < b.count; ++i) {
        buttons[i].buttonid = b.ids[i];
        buttons[i].text = b.labels[i];
        if (i == 0) buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.ids[i] == b.escape) buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    // The platform hands over the desktop's own (UTF-8) texts.
    const std::string& utf8_text = text;
    const std::string& utf8_caption = caption;
    SDL_MessageBoxData data{};
    data.flags = icon_flag(style) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = nullptr;
    data.title = utf8_caption.c_str();
    data.message = utf8_text.c_str();
    data.numbuttons = b.count;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No box could be shown: keep the message where someone may see it, and answer
        // that no button was pressed. Taking a button here would agree to a question
        // nobody saw.
        std::fprintf(stderr, "%s: %s\n", utf8_caption.c_str(), utf8_text.c_str());
        return 0;
    }
    return pressed < 0 ? b.dismiss : pressed;
}

}  // namespace platform::sdl
