/*
 * Plays scripted user actions to a program against a clock that moves only when the program looks
 * for input, waits or sleeps. The script functions append to a queue through push; take_input
 * hands over to deliver, which works off pauses and calls itself and gives the other actions to
 * apply, which reports them to the window library. The dialog and system hooks answer from queues
 * or defaults and log what was asked. All of it shares the one hs object, which install replaces
 * when it registers the hooks, so actions and answers queued before install are lost.
 */
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/display/headless/headless_presents.h"

#include <deque>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/display_core.h"
#include "diridodur/platform/window/cursor.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/window/file_drops.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/codecs/png_file.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform::headless {
namespace {

enum class ActionKind { move, button_down, button_up, key_down, key_up, deactivate, activate, hide, show, close, wait, capture, call, drop, wheel, resize };

// What a and b hold depends on kind: a position for move, a size for resize, and in a alone a
// button, a key, wheel notches or a pause in milliseconds.
struct Action {
    ActionKind kind;
    std::int32_t a = 0;
    std::int32_t b = 0;
    bool with_previous = false;  // happens at the same moment as the action before it
    std::function<void()> step;  // what a call action runs
    std::vector<std::string> paths;  // what a drop action drops
};

struct HeadlessState {
    std::int32_t screen_w = 1024, screen_h = 768;
    std::deque<Action> script;
    std::uint64_t clock_us = 0;
    std::uint64_t wait_started_us = 0;  // when the pending wait action began counting
    bool wait_running = false;
    // Set by every applied action and by the end of every pause; the idle limit counts from here
    // once the script is empty.
    std::uint64_t last_input_us = 0;
    std::uint64_t last_look_us = 0;  // when the program last looked for input
    std::vector<MessageBoxRecord> boxes;
    std::deque<int> box_answers;
    std::deque<std::optional<LogFont>> font_answers;
    // A path, or no path and the error code to report, where 0 means cancel.
    std::deque<std::pair<std::optional<std::string>, std::uint32_t>> file_answers;
    std::vector<FileChooserRecord> file_choosers;
    std::vector<FileRequest> file_requests;
    std::vector<CursorRecord> cursors;
    std::vector<bool> full_screen;
    std::vector<Bitmap> captures;
    std::vector<std::string> clipboard;
    std::vector<PresentRecord> presents;
    int font_dialogs = 0;
    std::vector<ProgramRecord> programs;
    std::vector<std::uint32_t> power;
    int console_releases = 0;
    bool console = false;
    bool caps = false;
    std::string layout = "00000409";
    bool in_burst = false;
    bool burst_started = false;  // the burst's first action is scripted
    bool screen_readable = false;
    Bitmap screen;  // see set_screen_image
};
HeadlessState hs;

// Without this cost a program that polls in a loop would stand still in time and never reach the
// idle limit. At 10 us a look, 60,000 ms are used up after 6,000,000 empty looks, and the next one
// throws.
constexpr std::uint64_t POLL_COST_US = 10;  // what one empty look for input costs

std::uint64_t clock_ms() { return hs.clock_us / 1000; }

// The clock never runs backwards and both marks are copies of it, so the unsigned differences
// cannot wrap. Exactly IDLE_LIMIT_MS still passes; only more throws.
void check_idle() {
    // A program that sleeps on without looking for input never takes the actions left.
    if (!hs.script.empty() && hs.clock_us - hs.last_look_us > IDLE_LIMIT_MS * 1000)
        throw ScenarioExhausted("the program has not looked for input for over " + std::to_string(IDLE_LIMIT_MS) +
                                " ms of virtual time while the script has actions left");
    // With the script empty the time counts from the last input, not the last look, or a program
    // that polls for ever would keep resetting it.
    if (!hs.script.empty()) return;
    if (hs.clock_us - hs.last_input_us > IDLE_LIMIT_MS * 1000)
        throw ScenarioExhausted("the program kept waiting for input for over " +
                                std::to_string(IDLE_LIMIT_MS) + " ms of virtual time after the script ran out");
}

// Caps lock flips on the press and not on the release, so one tap changes it once. The new state
// is set before the key is reported, so that whoever handles the key already finds it.
void key_action(int vk, bool down) {
    if (vk == VK_CAPITAL && down) {
        hs.caps = !hs.caps;
        input_caps_lock(hs.caps);
    }
    report_key(vk, down);
}

// The live window with the lowest handle, or 0 when there is none. It is looked up anew for each
// action, so the target can change as windows come and go.
Hwnd first_window() {
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (is_window(h)) return h;
    return 0;
}

void apply(const Action& act) {
    hs.last_input_us = hs.clock_us;
    switch (act.kind) {
        case ActionKind::move: report_pointer_moved(act.a, act.b); break;
        case ActionKind::button_down:
        case ActionKind::button_up:
            // A button outside 1 to 3 counts as the left one, so 7 is reported as 1.
            report_button((act.a >= 1 && act.a <= 3) ? act.a : 1, act.kind == ActionKind::button_down);
            break;
        case ActionKind::key_down: key_action(act.a, true); break;
        case ActionKind::key_up: key_action(act.a, false); break;
        case ActionKind::deactivate: report_activation(get_active_window(), false); break;
        case ActionKind::activate: report_activation(first_window(), true); break;
        case ActionKind::hide: show_window(first_window(), SW_HIDE); break;
        case ActionKind::show: show_window(first_window(), SW_SHOW); break;
        case ActionKind::close: report_close(first_window()); break;
        // The push copies the bitmap, so later drawing does not alter the picture.
        case ActionKind::capture: hs.captures.push_back(window_pixels()); break;
        case ActionKind::drop: report_files_dropped(first_window(), act.paths); break;
        case ActionKind::wheel: report_wheel(act.a * WHEEL_DELTA); break;
        case ActionKind::resize: {
            const Hwnd h = first_window();
            // As a window manager does it: the window follows, nothing goes back, and it
            // is shown anew.
            set_following_native(true);
            follow_client_size(h, act.a, act.b);
            set_following_native(false);
            report_exposed(h);
            break;
        }
        // Neither kind gets here: deliver handles both itself, and push never marks a wait as part
        // of a burst.
        case ActionKind::wait:
        case ActionKind::call: break;
    }
}

// Runs a call action's step with an empty script, so that what it scripts lands where
// the call stood, then puts the rest of the script back behind it.
void run_call(const Action& act) {
    std::deque<Action> rest;
    rest.swap(hs.script);
    // A burst still open in the script must not join the step's own actions together, so the flag
    // is down while the step runs and is put back afterwards.
    const bool was_in_burst = hs.in_burst;
    hs.in_burst = false;
    // A destructor does the rejoining so that the remaining actions also survive a step that
    // throws. With B left in the script and a step that scripts X and Y, the order becomes X, Y,
    // B.
    struct Rejoin {
        std::deque<Action>& rest;
        bool burst;
        ~Rejoin() {
            for (Action& a : rest) hs.script.push_back(std::move(a));
            hs.in_burst = burst;
        }
    } rejoin{rest, was_in_burst};
    if (act.step) act.step();
}

// Delivers the next action that is due, with every action of its burst. With a
// deadline (virtual microseconds) it waits at most until then; `wait` without one
// waits for as long as the script's pauses say.
bool deliver(bool wait, std::optional<std::uint64_t> deadline) {
    hs.last_look_us = hs.clock_us;
    for (;;) {
        if (hs.script.empty()) {
            if (deadline) {
                // Time jumps to the deadline instead of passing. A program that keeps waiting 100
                // ms after the last input gets through 600 such waits and is stopped by the 601st.
                if (hs.clock_us < *deadline) hs.clock_us = *deadline;
                check_idle();
                return false;
            }
            if (wait)
                throw ScenarioExhausted("the program waits for input but the script has no more actions");
            hs.clock_us += POLL_COST_US;
            check_idle();
            return false;
        }
        Action act = hs.script.front();
        // A pause counts from the first look that meets it, not from when it was scripted, and its
        // start is kept in hs across calls. Take 50 ms met at 10,000 us, due at 60,000: a poll
        // moves the clock to 10,010 and finds nothing, a wait until 30,000 ends there with
        // nothing, and a wait without limit jumps to 60,000 and goes on to the next action.
        if (act.kind == ActionKind::wait) {
            if (!hs.wait_running) {
                hs.wait_running = true;
                hs.wait_started_us = hs.clock_us;
            }
            // Going through uint32 undoes the cast in wait_ms: 3,000,000,000 ms is stored as a
            // negative number and comes back whole.
            std::uint64_t due = hs.wait_started_us + std::uint64_t{static_cast<std::uint32_t>(act.a)} * 1000;
            if (hs.clock_us < due) {
                // A deadline equal to the due time does not stop here, so the action behind the
                // pause still arrives within that wait.
                if (deadline && *deadline < due) {
                    if (hs.clock_us < *deadline) hs.clock_us = *deadline;
                    return false;
                }
                if (!wait && !deadline) {
                    hs.clock_us += POLL_COST_US;
                    return false;
                }
                hs.clock_us = due;
            }
            hs.wait_running = false;
            hs.script.pop_front();
            // The end of a pause counts as input, so a long pause at the end of the script does
            // not use up the idle limit.
            hs.last_input_us = hs.clock_us;
            continue;
        }
        if (act.kind == ActionKind::call) {
            // Taken off before it runs, so a step that throws is not run again at the next look.
            hs.script.pop_front();
            run_call(act);
            continue;
        }
        hs.script.pop_front();
        apply(act);
        // The whole burst is delivered within one look. If a call in it scripts an action X, X is
        // not marked as joined, so the loop stops there, and X and the rest of the burst arrive at
        // the next look.
        while (!hs.script.empty() && hs.script.front().with_previous) {
            act = hs.script.front();
            hs.script.pop_front();
            if (act.kind == ActionKind::call) run_call(act);
            else apply(act);
        }
        return true;
    }
}

// A poll ignores the timeout. Without a deadline, the wait flag alone tells deliver whether to
// poll or to wait without limit. At 5,000 us a timeout of 20 ms gives the deadline 25,000.
bool take_input(bool wait, std::uint32_t timeout_ms) {
    if (!wait || timeout_ms == WAIT_WITHOUT_LIMIT) return deliver(wait, std::nullopt);
    return deliver(true, hs.clock_us + std::uint64_t{timeout_ms} * 1000);
}

// No screen: a window's native one is its own handle, and what would be shown is recorded.
NativeWindow create_window(Hwnd hwnd) { return reinterpret_cast<NativeWindow>(static_cast<std::uintptr_t>(hwnd)); }

void show_rows(Hwnd hwnd, NativeWindow, const Bitmap&, const ChangedRows& rows, bool whole) {
    hs.presents.push_back(PresentRecord{hwnd, rows, whole});
}

// Does not count as a look for input, so a program that only sleeps runs into the first limit in
// check_idle.
void sleep(std::uint32_t ms) {
    hs.clock_us += std::uint64_t{ms} * 1000;
    check_idle();
}

std::uint64_t now() { return clock_ms(); }

void screen_size(std::int32_t& w, std::int32_t& h) {
    w = hs.screen_w;
    h = hs.screen_h;
}

// The position is recorded at once, while the movement is reported at the next look, ahead of
// everything scripted. A pause already running keeps its start time and goes on counting behind
// it.
void warp(std::int32_t x, std::int32_t y) {
    // Moving the pointer makes the desktop report a movement, as a hand would.
    hs.script.push_front(Action{ActionKind::move, x, y, false, {}, {}});
    input_pointer_moved(x, y);
}

// Nothing to ask of a desktop: the request is recorded, and the window is where the
// library placed it.
void set_full_screen(Hwnd, NativeWindow, bool on) { hs.full_screen.push_back(on); }

void show_cursor(const CursorImage* image, bool arrow) {
    CursorRecord r;
    r.arrow = arrow;
    // No arrow and no image means a hidden pointer, recorded with zero sizes.
    r.visible = arrow || image != nullptr;
    if (image) {
        r.width = image->width;
        r.height = image->height;
        r.hot_x = image->hot_x;
        r.hot_y = image->hot_y;
    }
    hs.cursors.push_back(r);
}

int first_button(std::uint32_t style) {
    // The low four bits choose the set of buttons; the mask drops icon and other flags. MB_YESNO
    // with a question icon is 0x24, which leaves 4 and so answers IDYES.
    switch (style & 0xF) {
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO: return IDYES;
        case MB_RETRYCANCEL: return IDRETRY;
        default: return IDOK;
    }
}

// Returns at once. A queued answer is given as it is, without comparing it with the buttons that
// style offers.
std::int32_t box(const std::string& text, const std::string& caption, std::uint32_t style) {
    int answer = first_button(style);
    if (!hs.box_answers.empty()) {
        answer = hs.box_answers.front();
        hs.box_answers.pop_front();
    }
    hs.boxes.push_back(MessageBoxRecord{text, caption, style, answer});
    return answer;
}

bool font_dialog(LogFont& lf) {
    ++hs.font_dialogs;
    if (hs.font_answers.empty()) return false;
    std::optional<LogFont> a = hs.font_answers.front();
    hs.font_answers.pop_front();
    // A queued cancel is used up like any other answer and leaves lf untouched.
    if (!a) return false;
    lf = *a;
    return true;
}

bool open_file(const std::string& title, std::string& path, std::uint32_t& error) {
    // Recorded before the answer is looked up, so cancelled and failed choosers are listed too.
    hs.file_choosers.push_back(FileChooserRecord{title, hs.boxes.size()});
    error = 0;
    if (hs.file_answers.empty()) return false;
    auto [answer, code] = hs.file_answers.front();
    hs.file_answers.pop_front();
    if (!answer) {
        error = code;
        return false;
    }
    path = *answer;
    return true;
}

// Answered from the open-file answers; every request is a chooser shown.
bool choose_file(const FileRequest& request, std::string& path, std::uint32_t& error) {
    // Such a request lands in both lists, while a plain open_file lands only in file_choosers, so
    // the same index need not mean the same chooser in both.
    hs.file_requests.push_back(request);
    return open_file(request.title, path, error);
}

bool put_on_clipboard(const std::string& text) {
    hs.clipboard.push_back(text);
    return true;
}

void program_started(const std::vector<std::string>& argv, std::int32_t show, std::int32_t pid) {
    hs.programs.push_back(ProgramRecord{argv, show, pid});
}

void exit_windows(std::uint32_t flags) { hs.power.push_back(flags); }

bool free_console() {
    ++hs.console_releases;
    // The flag is not cleared, so further releases get the same answer until set_console changes
    // it.
    return hs.console;
}

// Leaves by exception, so the program's stack unwinds to whoever catches ProgramEnded.
[[noreturn]] void end_program(int code) { throw ProgramEnded(code); }

std::string layout_name() { return hs.layout; }

void push(ActionKind kind, std::int32_t a = 0, std::int32_t b = 0, std::function<void()> step = {},
          std::vector<std::string> paths = {}) {
    // The first action of a burst starts a new moment and the later ones join it. For A, B, wait,
    // C, D in one burst, B, C and D are marked: A and B arrive together, then C and D together
    // once the wait is over.
    const bool together = hs.in_burst && hs.burst_started && kind != ActionKind::wait;
    hs.script.push_back(Action{kind, a, b, together, std::move(step), std::move(paths)});
    if (hs.in_burst) hs.burst_started = true;
}

bool read_screen(std::int32_t w, std::int32_t h, Color* out) {
    if (!hs.screen_readable) return false;
    std::int32_t px = 0, py = 0;
    get_cursor_pos(px, py);
    for (std::int32_t row = 0; row < h; ++row)
        for (std::int32_t col = 0; col < w; ++col) {
            // Centres the area on the pointer, row by row. At (100, 50) a 5 by 5 area covers x 98
            // to 102 and y 48 to 52, with the pointer's pixel at out[12]. The caller's buffer must
            // hold w * h colours.
            const std::int32_t x = px - w / 2 + col, y = py - h / 2 + row;
            *out++ = contains(hs.screen, x, y) ? hs.screen.pixels[static_cast<std::size_t>(y) * hs.screen.width + x]
                                               : INVALID_COLOR;
        }
    return true;
}

}  // namespace

void install(std::int32_t screen_width, std::int32_t screen_height) {
    reset_windows();
    reset_device_contexts();
    reset_cursors();
    reset_message_queue();
    reset_file_drops();
    reset_input_state();
    reset_process_state();
    // The lists handed out earlier by reference are emptied here, so read the records before the
    // next install.
    hs = HeadlessState{};
    hs.screen_w = screen_width < 0 ? 0 : screen_width;
    hs.screen_h = screen_height < 0 ? 0 : screen_height;
    // The pointer position: the default, the position last recorded, is the truth here.
    Backend services;
    services.set_clipboard_text = put_on_clipboard;
    const DisplayOps ops{.create_window = create_window, .show_rows = show_rows, .take_input = take_input,
                         .sleep_ms = sleep, .now_ms = now, .end_program = end_program, .screen_size = screen_size,
                         .warp_pointer = warp, .show_cursor = show_cursor, .keyboard_layout_name = layout_name,
                         .message_box = box, .choose_font = font_dialog, .open_file = open_file, .choose_file = choose_file,
                         .set_full_screen = set_full_screen, .read_screen_around_pointer = read_screen};
    install_display(ops, services);
    // The system's services are recorded too: nothing a test does reaches the machine.
    SystemServices s;
    s.program_started = program_started;
    s.exit_windows = exit_windows;
    s.free_console = free_console;
    set_system_services(s);
}

void move_pointer(std::int32_t x, std::int32_t y) { push(ActionKind::move, x, y); }
void press_button(int button) { push(ActionKind::button_down, button); }
void release_button(int button) { push(ActionKind::button_up, button); }
void click(int button) {
    press_button(button);
    release_button(button);
}
void press_key(int vk) { push(ActionKind::key_down, vk); }
void release_key(int vk) { push(ActionKind::key_up, vk); }
void tap_key(int vk) {
    press_key(vk);
    release_key(vk);
}
void toggle_caps_lock() { tap_key(VK_CAPITAL); }
void deactivate() { push(ActionKind::deactivate); }
void activate() { push(ActionKind::activate); }
void hide() { push(ActionKind::hide); }
void show() { push(ActionKind::show); }
void close_window() { push(ActionKind::close); }
void turn_wheel(std::int32_t notches) { push(ActionKind::wheel, notches); }
void resize_window(std::int32_t width, std::int32_t height) { push(ActionKind::resize, width, height); }
void wait_ms(std::uint32_t ms) { push(ActionKind::wait, static_cast<std::int32_t>(ms)); }
void capture() { push(ActionKind::capture); }
void drop_files(const std::vector<std::string>& paths) { push(ActionKind::drop, 0, 0, {}, paths); }
void run_when_reached(std::function<void()> step) { push(ActionKind::call, 0, 0, std::move(step)); }
void start_burst() {
    hs.in_burst = true;
    hs.burst_started = false;
}
void end_burst() { hs.in_burst = false; }
// Pauses and calls count too, and a pause that is still running stays in the count until it is
// over.
int pending_actions() { return static_cast<int>(hs.script.size()); }

void set_keyboard_layout(const std::string& identifier) { hs.layout = identifier; }

std::uint64_t now_ms() { return clock_ms(); }

// A reference to the live list, as with the other records: it grows while the program runs, and
// growth can invalidate references to single entries.
const std::vector<MessageBoxRecord>& message_boxes() { return hs.boxes; }
void answer_message_box(int answer) { hs.box_answers.push_back(answer); }
void answer_font_dialog(std::optional<LogFont> answer) { hs.font_answers.push_back(answer); }
const std::vector<CursorRecord>& cursor_changes() { return hs.cursors; }
const std::vector<bool>& full_screen_requests() { return hs.full_screen; }
const std::vector<Bitmap>& captures() { return hs.captures; }
const std::vector<std::string>& clipboard_texts() { return hs.clipboard; }
void set_screen_image(const Bitmap& image) {
    hs.screen = image;
    hs.screen_readable = true;
}
const std::vector<PresentRecord>& presents() { return hs.presents; }
void answer_open_file(std::optional<std::string> path, std::uint32_t error) {
    // An error given along with a path has no effect, as open_file reports the code only when
    // there is no path.
    hs.file_answers.emplace_back(std::move(path), error);
}
const std::vector<FileChooserRecord>& file_choosers() { return hs.file_choosers; }
const std::vector<FileRequest>& file_requests() { return hs.file_requests; }
int font_dialogs_shown() { return hs.font_dialogs; }
const std::vector<ProgramRecord>& started_programs() { return hs.programs; }
const std::vector<std::uint32_t>& power_requests() { return hs.power; }
int console_releases() { return hs.console_releases; }
void set_console(bool present) { hs.console = present; }

// The live framebuffer, not a copy, so what it shows changes as the program draws. The static
// bitmap gives callers something valid to refer to when there is no framebuffer.
const Bitmap& window_pixels() {
    static const Bitmap empty;
    Bitmap* fb = window_framebuffer(first_window());
    return fb ? *fb : empty;
}

bool save_window_png(const std::string& path) { return write_png(path, window_pixels()); }

}  // namespace diridodur::platform::headless
