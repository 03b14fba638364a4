/*
 * Holds posted messages in a fixed ring and hands them to the program one at a time. Quit requests
 * and repaints are not stored in the ring: they are made into messages only when no posted message
 * matches, quit first, then paint. Input messages carry a mark beside them, and taking one applies
 * its key change and sends WM_SETCURSOR. Sent messages bypass all this and call the window
 * procedure directly.
 */
#include "diridodur/platform/window/messages.h"

#include <array>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/window.h"

namespace diridodur::platform {
namespace {

// What the queue knows of a message beside the message itself.
struct InputMark {
    bool from_input = false;
    KeyChange change;
};

struct MessageQueue {
    std::array<Msg, MESSAGE_QUEUE_CAPACITY> ring{};
    std::array<InputMark, MESSAGE_QUEUE_CAPACITY> marks{};  // beside each message of the ring
    int head = 0;
    int count = 0;
    bool quit_requested = false;
    int quit_code = 0;
};
MessageQueue queue;

// Position k counts from the oldest message: with head 4090, k = 10 is slot 4100 % 4096 = 4.
int ring_index(int k) { return (queue.head + k) % MESSAGE_QUEUE_CAPACITY; }
Msg& at(int k) { return queue.ring[ring_index(k)]; }
InputMark& input_mark(int k) { return queue.marks[ring_index(k)]; }

bool is_mouse_message(std::uint32_t m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONUP; }

// Index of the first posted message for the filter, or -1.
int find(Hwnd filter) {
    for (int k = 0; k < queue.count; ++k)
        if (filter == 0 || at(k).hwnd == filter) return k;
    return -1;
}

// Removes message k by moving the older ones up one place and then advancing the head, which keeps
// their order. With A, B, C waiting and k = 2, C is copied out, B and A move up, and the queue
// reads A, B. Marks must move with their messages, or a key change would be applied for the wrong
// one.
Msg take(int k) {
    Msg m = at(k);
    const InputMark mark = input_mark(k);
    for (int j = k; j > 0; --j) {
        at(j) = at(j - 1);
        input_mark(j) = input_mark(j - 1);
    }
    queue.head = (queue.head + 1) % MESSAGE_QUEUE_CAPACITY;
    --queue.count;
    if (mark.change.vk >= 0) input_key_taken(mark.change.vk, mark.change.down);
    // The desktop asks the window for its pointer shape as each mouse message is
    // taken, so the set-cursor handling always runs just before the message itself.
    if (mark.from_input && is_mouse_message(m.message))
        send_message(m.hwnd, WM_SETCURSOR, static_cast<std::uintptr_t>(m.hwnd),
                     static_cast<std::intptr_t>(HTCLIENT | (m.message << 16)));
    return m;
}

std::uint64_t now() { return backend().now_ms(); }

// Asks the backend for input that is due; the pointer may have moved meanwhile.
bool look_for_input(bool wait) {
    forget_pointer_query();
    return backend().next_input(wait);
}

// Pending quits and repaints count too, since get_message can deliver them without any input.
bool message_waiting() { return queue.count > 0 || queue.quit_requested || window_needing_paint(0) != 0; }

}  // namespace

bool post_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    if (queue.count >= MESSAGE_QUEUE_CAPACITY) return false;
    Msg& m = at(queue.count);
    m = Msg{hwnd, message, wparam, lparam, now()};
    // Slots are reused, so the mark of an earlier input message must be wiped here.
    input_mark(queue.count) = InputMark{};
    ++queue.count;
    return true;
}

bool post_input_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam,
                        KeyChange change) {
    // Only the newest message may be replaced: a move that follows a button press is queued
    // separately, so the press keeps its place between the two moves.
    if (message == WM_MOUSEMOVE && queue.count > 0) {
        Msg& last = at(queue.count - 1);
        if (input_mark(queue.count - 1).from_input && last.message == WM_MOUSEMOVE && last.hwnd == hwnd) {
            last = Msg{hwnd, message, wparam, lparam, now()};
            return true;
        }
    }
    if (!post_message(hwnd, message, wparam, lparam)) return false;
    input_mark(queue.count - 1) = InputMark{true, change};
    return true;
}

bool wait_message(std::uint32_t timeout_ms) {
    if (message_waiting()) return true;
    forget_pointer_query();
    const bool reported = backend().wait_input(timeout_ms);
    return reported || message_waiting();
}

std::intptr_t send_message(Hwnd hwnd, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    WndProc proc = window_proc(hwnd);
    return proc ? proc(hwnd, message, wparam, lparam) : 0;
}

void post_quit_message(int exit_code) {
    // Kept as a flag, so messages already posted are delivered before WM_QUIT. A second request
    // before then replaces the exit code.
    queue.quit_requested = true;
    queue.quit_code = exit_code;
}

bool get_message(Msg& msg) {
    forget_pointer_query();
    for (;;) {
        int k = find(0);
        if (k >= 0) {
            msg = take(k);
            return true;
        }
        if (queue.quit_requested) {
            // Cleared so that one request ends one message loop.
            queue.quit_requested = false;
            msg = Msg{0, WM_QUIT, static_cast<std::uintptr_t>(queue.quit_code), 0, now()};
            return false;
        }
        if (Hwnd h = window_needing_paint(0)) {
            msg = Msg{h, WM_PAINT, 0, 0, now()};
            return true;
        }
        // With no window left nothing can ever arrive: the program is over.
        if (window_count() == 0) backend().end_program(queue.quit_code);
        // Input may have queued a message, or none at all, so the loop checks every source again.
        look_for_input(true);
    }
}

bool peek_message(Msg& msg, Hwnd filter, bool remove) {
    forget_pointer_query();
    int k = find(filter);
    // The backend is asked only when nothing queued matches the filter.
    if (k < 0) {
        look_for_input(false);
        k = find(filter);
    }
    if (k >= 0) {
        // Looking without removing leaves the key state alone and sends no WM_SETCURSOR; both
        // happen in take.
        msg = remove ? take(k) : at(k);
        return true;
    }
    // WM_QUIT belongs to no window, so a filtered peek passes it over.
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

}  // namespace diridodur::platform
