/*
 * Keeps posted messages in one shared fixed-size ring and hands them out in posting order, ahead
 * of two kinds built on demand: WM_QUIT from a flag, then WM_PAINT for a window that needs
 * painting. get_message loops until it has something to return, while peek_message makes one pass.
 * The caller gives the result to dispatch_message, which calls the window's procedure through
 * send_message, bypassing the queue.
 */
#include "platform/messages.h"

#include <array>

#include "platform/backend.h"
#include "platform/window.h"

namespace platform {
namespace {

struct MessageQueue {
    std::array<Msg, MESSAGE_QUEUE_CAPACITY> ring{};
    int head = 0;
    int count = 0;
    bool quit_requested = false;
    // Outlives quit_requested: get_message still passes it to end_program after WM_QUIT has been
    // delivered.
    int quit_code = 0;
};
MessageQueue queue;

// k counts from the oldest message; k == count is the free slot post_message fills.
Msg& at(int k) { return queue.ring[(queue.head + k) % MESSAGE_QUEUE_CAPACITY]; }

// Index of the first posted message for the filter, or -1.
int find(Hwnd filter) {
    for (int k = 0; k < queue.count; ++k)
        if (filter == 0 || at(k).hwnd == filter) return k;
    return -1;
}

Msg take(int k) {
    Msg m = at(k);
    // Closes the gap from the front, so order survives: taking C from A B C D moves B and A up one
    // slot, and advancing head leaves A B D.
    for (int j = k; j > 0; --j) at(j) = at(j - 1);
    queue.head = (queue.head + 1) % MESSAGE_QUEUE_CAPACITY;
    --queue.count;
    return m;
}

std::uint64_t now() { return backend().now_ms ? backend().now_ms() : 0; }

}  // namespace

bool post_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    if (queue.count >= MESSAGE_QUEUE_CAPACITY) return false;
    Msg& m = at(queue.count);
    m = Msg{hwnd, message, wparam, lparam, now()};
    ++queue.count;
    return true;
}

std::intptr_t send_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    WndProc proc = window_proc(hwnd);
    return proc ? proc(hwnd, message, wparam, lparam) : 0;
}

void post_quit_message(int exit_code) {
    queue.quit_requested = true;
    queue.quit_code = exit_code;
}

bool get_message(Msg& msg) {
    for (;;) {
        int k = find(0);
        if (k >= 0) {
            msg = take(k);
            return true;
        }
        // Checked only once the ring is empty, so messages posted before the quit are still
        // delivered.
        if (queue.quit_requested) {
            queue.quit_requested = false;
            msg = Msg{0, WM_QUIT, static_cast<std::uintptr_t>(queue.quit_code), 0, now()};
            return false;
        }
        if (Hwnd h = window_needing_paint(0)) {
            msg = Msg{h, WM_PAINT, 0, 0, now()};
            return true;
        }
        // With no window left nothing can ever arrive: the program is over.
        if (window_count() == 0 && backend().end_program) backend().end_program(queue.quit_code);
        if (backend().next_input) backend().next_input(true);
    }
}

bool peek_message(Msg& msg, Hwnd filter, bool remove) {
    int k = find(filter);
    if (k < 0 && backend().next_input) {
        // Input is polled only when no queued message matches, then the search is repeated.
        backend().next_input(false);
        k = find(filter);
    }
    if (k >= 0) {
        msg = remove ? take(k) : at(k);
        return true;
    }
    // WM_QUIT belongs to no window, so a filtered peek skips it and leaves the flag set.
    if (queue.quit_requested && filter == 0) {
        msg = Msg{0, WM_QUIT, static_cast<std::uintptr_t>(queue.quit_code), 0, now()};
        if (remove) queue.quit_requested = false;
        return true;
    }
    if (Hwnd h = window_needing_paint(filter)) {
        // WM_PAINT stays until the window is painted, removed or not.
        msg = Msg{h, WM_PAINT, 0, 0, now()};
        return true;
    }
    return false;
}

bool translate_message(const Msg& msg) {
    return msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
}

std::intptr_t dispatch_message(const Msg& msg) {
    if (msg.hwnd == 0) return 0;
    return send_message(msg.hwnd, msg.message, msg.wparam, msg.lparam);
}

int queued_message_count() { return queue.count; }

void reset_message_queue() { queue = MessageQueue{}; }

}  // namespace platform
