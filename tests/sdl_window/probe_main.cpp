// A small program on the SDL backend for the window test and the start benchmark:
// opens the 200 x 300 borderless window at (0, 0), draws known shapes, prints
// "ready <wall-clock ns> <CPU ns used so far>" once they are on the screen, then
// prints one line for each message it takes from the queue. Some keys do more:
//   D  draws one more rectangle
//   F  shows the pointer shape of the cursor file named on the command line
//   G  asks for a cursor file that does not exist (the arrow stands in)
//   H  shows the arrow
//   M  asks an OK / Cancel question, Y a Yes / No one; prints "answer <id>"
//   W  moves the window far off the screen, Q back to (0, 0)
//   F2 prints "layout <keyboard layout name>"
// With --style N it opens the window with that style code instead and, after the
// ready line, prints "surface <width> <height>" as the surface is after a refresh.
// Usage: sdl_probe [--style N] [cursor file]

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "diridodur/platform/window/messages.h"  // the message queue itself
#include "diridodur/platform/display/sdl/sdl_backend.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace {

using namespace diridodur;

void draw_shapes() {
    fill_rectangle(20, 30, 60, 80, make_color(0, 0, 255), make_color(255, 128, 0));
    draw_line(100, 150, 180, 150, make_color(0, 200, 50));
    set_pixel(150, 250, make_color(10, 20, 30));
    set_pixel(199, 299, make_color(255, 255, 255));
}

void draw_more() { fill_rectangle(120, 20, 180, 60, make_color(255, 0, 255), make_color(255, 0, 255)); }

void act_on_key(std::uintptr_t vk, const std::string& cursor_file) {
    switch (vk) {
        case 'D': draw_more(); break;
        case 'F': set_pointer_shape(cursor_file); break;
        case 'G': set_pointer_shape("/nonexistent/no such pointer.cur"); break;
        case 'H': set_pointer_shape("ARROW"); break;
        case 'M':
            std::printf("answer %d\n", diridodur::platform::message_box(0, "Keep going? \xE9t\xE9", "probe question",
                                                             diridodur::platform::MB_OKCANCEL | diridodur::platform::MB_ICONQUESTION));
            break;
        case 'Y':
            std::printf("answer %d\n", diridodur::platform::message_box(0, "Really?", "probe question",
                                                             diridodur::platform::MB_YESNO | diridodur::platform::MB_ICONEXCLAMATION));
            break;
        case 'W': move_main_window(-30000, 40000); break;
        case 'Q': move_main_window(0, 0); break;
        case 0x71: std::printf("layout %s\n", diridodur::platform::keyboard_layout_name().c_str()); break;
        default: break;
    }
}

const char* slot_name(std::int32_t v) {
    switch (v) {
        case BUTTON_DOWN: return "BUTTON_DOWN";
        case BUTTON_UP: return "BUTTON_UP";
        case POINTER_MOVED: return "POINTER_MOVED";
        case NO_EVENT: return "NO_EVENT";
        default: return "?";
    }
}

const char* message_name(std::uint32_t m) {
    using namespace diridodur::platform;
    switch (m) {
        case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
        case WM_MBUTTONUP: return "WM_MBUTTONUP";
        case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP: return "WM_RBUTTONUP";
        case WM_KEYDOWN: return "WM_KEYDOWN";
        case WM_KEYUP: return "WM_KEYUP";
        case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP: return "WM_SYSKEYUP";
        case WM_CLOSE: return "WM_CLOSE";
        default: return nullptr;
    }
}

bool mouse_message(std::uint32_t m) { return m >= diridodur::platform::WM_MOUSEMOVE && m <= diridodur::platform::WM_MBUTTONUP; }

void report(const diridodur::platform::Msg& msg) {
    const char* name = message_name(msg.message);
    if (!name) {
        std::printf("message 0x%04X\n", msg.message);
        return;
    }
    if (mouse_message(msg.message)) {
        const int x = static_cast<std::int16_t>(msg.lparam & 0xFFFF);
        const int y = static_cast<std::int16_t>((msg.lparam >> 16) & 0xFFFF);
        // WM_SETCURSOR filled every slot before this message, so this never waits.
        std::printf("%s x=%d y=%d left=%s\n", name, x, y, slot_name(mouse_button_event(1)));
    } else if (msg.message == diridodur::platform::WM_CLOSE) {
        std::printf("%s\n", name);
    } else {
        const bool down = msg.message == diridodur::platform::WM_KEYDOWN || msg.message == diridodur::platform::WM_SYSKEYDOWN;
        std::printf("%s vk=0x%02X last_key=0x%02X caps=%d pointer=%d,%d\n", name, static_cast<unsigned>(msg.wparam),
                    static_cast<unsigned>(last_key_code()), diridodur::platform::get_key_state(diridodur::platform::VK_CAPITAL) & 1,
                    pointer_x(), pointer_y());
        if (down) set_last_key_code(0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::int32_t style = 0;
    const bool styled = argc > 2 && std::string(argv[1]) == "--style";
    if (styled) {
        style = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    const std::string cursor_file = argc > 1 ? argv[1] : "";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    if (!diridodur::platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!open_main_window("probe", 200, 300, style)) {
        std::fprintf(stderr, "sdl_probe: could not open the window\n");
        return 3;
    }
    draw_shapes();
    diridodur::sleep_ms(0);  // presents what changed
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_REALTIME, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("ready %lld %lld\n", static_cast<long long>(wall.tv_sec) * 1000000000LL + wall.tv_nsec,
                static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    if (styled) {
        refresh_surface();
        std::printf("surface %d %d\n", screen_width(), screen_height());
    }

    diridodur::platform::Msg msg;
    while (diridodur::platform::get_message(msg)) {
        diridodur::platform::translate_message(msg);
        diridodur::platform::dispatch_message(msg);
        report(msg);
        if (msg.message == diridodur::platform::WM_KEYDOWN) act_on_key(msg.wparam, cursor_file);
    }
    std::printf("WM_QUIT\n");
    // The window is gone: the next wait must end the program (exit code 0), not hang.
    diridodur::platform::get_message(msg);
    std::printf("error: waiting went on after the window was closed\n");
    return 4;
}
