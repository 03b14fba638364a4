#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "diridodur/platform/display/sdl/sdl_parts.h"
#include "diridodur/platform/system/system.h"

namespace diridodur::platform::sdl {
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

// One box on its own thread: SDL's box runs a loop of its own until a button is
// pressed, while this thread keeps our windows painted and answering. Everything the
// box reads lives here, so a box still up when the program ends reads nothing freed.
struct BoxRun {
    std::string text, caption;
    SDL_MessageBoxButtonData buttons[3] = {};
    SDL_MessageBoxData data{};
    int pressed = -1;
    int shown = -1;  // SDL_ShowMessageBox's result
    std::atomic<bool> done{false};
    std::vector<pid_t> children_before;  // our processes before the box
};

struct BoxState {
    // A box left up when the program was asked to end: it goes with the process.
    BoxRun* left_up = nullptr;
    BoxRun* up = nullptr;  // the box being shown
};
BoxState boxes;

void show(BoxRun* run) {
    run->shown = SDL_ShowMessageBox(&run->data, &run->pressed);
    run->done = true;
    wake_dialog_pump();
}

// The processes whose parent is this one.
std::vector<pid_t> our_children() {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == getpid())
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

// SDL shows the box from a process of its own, and when that one fails it tries
// another (zenity): a box left up when the program is asked to end is taken down, each
// process SDL tries in turn, until SDL gives up, so that none outlives the program.
void kill_box_processes(const BoxRun* run) {
    for (pid_t pid : our_children())
        if (std::find(run->children_before.begin(), run->children_before.end(), pid) == run->children_before.end())
            kill(pid, SIGKILL);
}

void take_down(BoxRun* run) {
    constexpr int TRIES = 50, TRY_MS = 10;
    for (int i = 0; i < TRIES && !run->done; ++i) {
        kill_box_processes(run);
        usleep(TRY_MS * 1000);
    }
    if (run->done) delete run;
    else boxes.left_up = run;  // what it still reads stays valid
}

}  // namespace

void end_message_box_now() {
    if (boxes.up) kill_box_processes(boxes.up);
}

std::int32_t message_box(const std::string& text, const std::string& caption, std::uint32_t style) {
    // The program is ending: no new box, and no button pressed.
    if (end_requested()) return 0;
    const std::uint32_t kind = style & 0xF;
    const BoxButtons& b = BUTTONS[kind < std::size(BUTTONS) ? kind : 0];
    auto* run = new BoxRun;
    // The platform hands over the desktop's own (UTF-8) texts.
    run->text = text;
    run->caption = caption;
    for (int i = 0; i < b.count; ++i) {
        run->buttons[i].buttonid = b.ids[i];
        run->buttons[i].text = b.labels[i];
        if (i == 0) run->buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.ids[i] == b.escape) run->buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    run->data.flags = icon_flag(style) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    // Tied to the program's window: the desktop keeps the box above it.
    run->data.window = dialog_owner();
    run->data.title = run->caption.c_str();
    run->data.message = run->text.c_str();
    run->data.numbuttons = b.count;
    run->data.buttons = run->buttons;
    run->children_before = our_children();
    boxes.up = run;
    try {
        std::thread(show, run).detach();
    } catch (const std::system_error&) {
        show(run);  // no thread to spare: the box blocks as a plain one does
    }
    bool focused = false;
    while (!run->done) {
        if (!focused) focused = x11_focus_dialog_of(run->data.window);
        if (pump_during_dialog(focused ? 50 : 10)) {
            boxes.up = nullptr;
            take_down(run);
            return 0;
        }
    }
    boxes.up = nullptr;
    const int shown = run->shown, pressed = run->pressed;
    delete run;
    dialog_ended();
    if (shown != 0) {
        // No box could be shown: keep the message where someone may see it, and answer
        // that no button was pressed. Taking a button here would agree to a question
        // nobody saw.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return 0;
    }
    return pressed < 0 ? b.dismiss : pressed;
}

}  // namespace diridodur::platform::sdl
