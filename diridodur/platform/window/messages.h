#pragma once
// The program's message queue: posted messages in arrival order, sent messages
// delivered straight to the window procedure, and the quit request.

#include <cstdint>

#include "diridodur/platform/handles.h"

namespace diridodur::platform {

// Message ids and parameters as the classic desktop API numbers them.
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
// wparam's high word: the turn, WHEEL_DELTA per notch, positive away from the user;
// lparam: the pointer's point in the window's client pixels, as the button messages.
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr std::int32_t WHEEL_DELTA = 120;
// Files were dropped on the window: wparam is the drop (window/file_drops.h).
inline constexpr std::uint32_t WM_DROPFILES = 0x0233;

// WM_SETCURSOR's hit-test code for the client area.
inline constexpr std::intptr_t HTCLIENT = 1;

inline constexpr std::uintptr_t WA_INACTIVE = 0;
inline constexpr std::uintptr_t WA_ACTIVE = 1;

struct Msg {
    Hwnd hwnd = 0;
    std::uint32_t message = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
    std::uint64_t time = 0;
};

// Posted messages waiting beyond this are dropped, as a full queue drops them.
inline constexpr int MESSAGE_QUEUE_CAPACITY = 4096;

// Waits for the next posted message (running sent messages and user input meanwhile).
// With none waiting, a window with something to repaint gets WM_PAINT, as a desktop
// asks a window to repaint what was uncovered. False when the message is WM_QUIT.
bool get_message(Msg& msg);

// Takes (remove) or looks at the next posted message without waiting; delivers user
// input that is due. False when there is none. `filter` 0 means any window.
bool peek_message(Msg& msg, Hwnd filter, bool remove);

// Character messages are not generated: the library reads virtual keys only.
bool translate_message(const Msg& msg);

// Calls the window procedure of msg.hwnd; 0 when the window is gone.
std::intptr_t dispatch_message(const Msg& msg);

bool post_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);
std::intptr_t send_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);
void post_quit_message(int exit_code);

// The key or mouse button a message of the user's input changes (vk < 0: none).
struct KeyChange {
    int vk = -1;
    bool down = false;
};

// Posts a message that came from the user's input (platform/desktop_input.cpp). A mouse
// message gets WM_SETCURSOR sent to its window when it is taken from the queue, as the
// desktop does, and the key state the program reads (get_key_state) takes the
// message's key change then. A pointer move replaces a move that is the newest message
// waiting, so at most one waits at the end of the queue, carrying the latest position;
// every other message is added in order. False when the queue is full.
bool post_input_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam,
                        KeyChange change = {});

// Waits until a message waits or `timeout_ms` has passed: the desktop's "wait for a
// message or a time-out". True when a message (or new input) is there.
bool wait_message(std::uint32_t timeout_ms);

// The number of posted messages waiting (for tests and backends).
int queued_message_count();

// Empties the queue and the quit request.
void reset_message_queue();

}  // namespace diridodur::platform
