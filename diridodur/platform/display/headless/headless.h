#pragma once
// The headless display: no screen, input from a script of user actions, virtual
// time, and a record of what the program showed (message boxes, pointer shapes).
// Tests drive programs through it and read the window's pixels back.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/text/log_font.h"

namespace diridodur::platform::headless {

// Thrown when the program waits for input that the script will never give, keeps
// polling for longer than IDLE_LIMIT_MS of virtual time with the script used up, or
// sleeps that long without looking for input while the script has actions left.
struct ScenarioExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown when the program cannot get input any more because its windows are gone.
struct ProgramEnded : std::runtime_error {
    int exit_code;
    explicit ProgramEnded(int code)
        : std::runtime_error("program ended with exit code " + std::to_string(code)), exit_code(code) {}
};

inline constexpr std::uint64_t IDLE_LIMIT_MS = 60'000;

// Forgets every window, context, cursor, queued message and input state, empties the
// script and the records, resets the clock, and makes this the platform's backend,
// with system services that only record (started programs, power, the console).
void install(std::int32_t screen_width = 1024, std::int32_t screen_height = 768);

// Script of user actions, each happening when the program next looks for input (or
// waits for a message, which lets the script's pauses run out).
void move_pointer(std::int32_t x, std::int32_t y);
void press_button(int button);  // 1 left, 2 middle, 3 right
void release_button(int button);
void click(int button);  // press and release
void press_key(int vk);
void release_key(int vk);
void tap_key(int vk);  // press and release
void toggle_caps_lock();
void deactivate();
void activate();
void hide();
void show();
void close_window();
void turn_wheel(std::int32_t notches);  // positive: away from the user, where the pointer is
// The desktop resizes the first window's client area (a window manager's maximise).
void resize_window(std::int32_t width, std::int32_t height);
void wait_ms(std::uint32_t ms);  // the next action happens only once this much time has passed
void capture();                  // keeps a copy of the first window's pixels, see captures()
// Drops files on the first window, as a file manager does: their paths as the desktop
// spells them (UTF-8), in the order given.
void drop_files(const std::vector<std::string>& paths);
// Runs `step` when the program reaches this point of the script (as a wait ends there
// and is no input). The actions `step` scripts happen next, before the rest of the
// script, so an action can be worked out from what the program shows at that moment.
// Exceptions from `step` reach whoever made the program look for input.
void run_when_reached(std::function<void()> step);
// The actions scripted between these two happen at the same moment: all of them reach
// the program together when it next looks for input, as on a desktop while the
// program is busy or asleep. (A wait inside a burst starts a new moment.)
void start_burst();
void end_burst();
int pending_actions();

// The keyboard layout the desktop reports (default "00000409", US English).
void set_keyboard_layout(const std::string& identifier);

// Virtual time in milliseconds.
std::uint64_t now_ms();

// Message boxes shown, each answered from the queue of answers or with its first button.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    std::uint32_t style = 0;
    int answer = 0;
};
const std::vector<MessageBoxRecord>& message_boxes();
void answer_message_box(int answer);

// Font dialog answers: a font, or cancel (std::nullopt). With no answer queued: cancel.
void answer_font_dialog(std::optional<LogFont> answer);

// Font dialogs shown so far.
int font_dialogs_shown();

// Open-file chooser answers: a chosen path, or no path with error 0 (cancel) or with
// an error code (the chooser failed). With no answer queued: cancel.
void answer_open_file(std::optional<std::string> path, std::uint32_t error = 0);
// Choosers shown: their titles, and how many message boxes had been shown before each.
struct FileChooserRecord {
    std::string title;
    std::size_t boxes_before = 0;
};
const std::vector<FileChooserRecord>& file_choosers();
// What each chooser shown through request_file was asked for (it is in file_choosers
// too, and takes its answer from the open-file answers).
const std::vector<FileRequest>& file_requests();

// Programs the library started, or tried to: the argument vector, the show command
// asked for the program's window, and the process id (0 when it could not start).
// Programs really start here; tests start only their own helper programs.
struct ProgramRecord {
    std::vector<std::string> argv;
    std::int32_t show = 0;
    std::int32_t pid = 0;
};
const std::vector<ProgramRecord>& started_programs();

// Shutdown and restart requests (their EWX_* flags), in order. Nothing is asked of the
// machine.
const std::vector<std::uint32_t>& power_requests();

// Console releases asked for; each is answered as if the process had a terminal to
// give up only after set_console(true). Nothing really changes.
int console_releases();
void set_console(bool present);

// Pointer shapes shown over the window, in order.
struct CursorRecord {
    bool visible = false;
    bool arrow = false;
    std::int32_t width = 0, height = 0, hot_x = 0, hot_y = 0;
};
const std::vector<CursorRecord>& cursor_changes();

// The full-screen requests that reached the display (true: full screen), in order.
const std::vector<bool>& full_screen_requests();

// The pictures taken by capture actions, in order.
const std::vector<Bitmap>& captures();

// The texts the program put on the clipboard, in order; the last is what it holds.
const std::vector<std::string>& clipboard_texts();

// What the screen shows beyond the program's windows, for a picker that reads the
// screen around the pointer: `image` from the screen's origin, INVALID_COLOR beyond it.
// Until one is set the screen cannot be read, as on a desktop that lets no program
// read other programs' pixels.
void set_screen_image(const Bitmap& image);

// The client pixels of the first window (empty when there is none).
const Bitmap& window_pixels();
bool save_window_png(const std::string& path);

}  // namespace diridodur::platform::headless
