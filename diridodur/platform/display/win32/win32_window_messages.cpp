// The native windows' messages as the platform's raw input facts: the pointer, the
// buttons and keys (with the key state as of each message), close, uncover,
// activation, moves and sizes the desktop made, files dropped. The window procedure only takes
// facts; they are reported when the program next looks for input, so the desktop
// rules stay in the platform's input layer and no platform call is re-entered.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "diridodur/platform/system/win32/wide_text.h"
#include "diridodur/platform/window/desktop_input.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/display/display_core.h"
#include "diridodur/platform/display/win32/win32_parts.h"
#include "diridodur/platform/window/window.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#include <shellapi.h>
#include <windowsx.h>

namespace diridodur::platform::win32 {
namespace {

constexpr wchar_t CLASS_NAME[] = L"diridodur window";

// Facts between two looks for input: far more than a hand makes while a program works
// between two looks, since motion merges with the motion just before it. Beyond it,
// new facts are dropped.
constexpr std::size_t MAX_FACTS = 4096;
// Drops between two looks: more than any hand drops; beyond it the oldest not yet
// reported is overwritten.
constexpr std::size_t MAX_DROPS = 8;

struct MessagesState {
    bool registered = false;
    std::array<NativeFact, MAX_FACTS> facts{};
    std::size_t count = 0;
    std::array<NativeFact, MAX_FACTS> reporting{};  // the facts of the look being reported
    std::array<std::vector<std::string>, MAX_DROPS> drops{};  // the files of drop facts, by slot
    std::size_t next_drop = 0;
    bool placing = false;
    bool end_requested = false;
    DWORD main_thread = 0;
};
MessagesState ms;

void take(const NativeFact& f) {
    // Motion merges with motion just before it, as the desktop merges it.
    if (f.kind == Fact::pointer && ms.count > 0) {
        NativeFact& last = ms.facts[ms.count - 1];
        if (last.kind == Fact::pointer && last.hwnd == f.hwnd) {
            last = f;
            return;
        }
    }
    if (ms.count < MAX_FACTS) ms.facts[ms.count++] = f;
}

void take_pointer(HWND w, Hwnd hwnd, LPARAM lp) {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(w, &p);
    take(NativeFact{Fact::pointer, hwnd, p.x, p.y});
}

void take_button(HWND w, Hwnd hwnd, LPARAM lp, int button, bool down) {
    take_pointer(w, hwnd, lp);
    take(NativeFact{Fact::button, hwnd, button, down ? 1 : 0});
    // Releases outside the window come to it while a button is down, as on any desktop.
    if (down) SetCapture(w);
    else if (!(GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0))
        ReleaseCapture();
}

void take_key(Hwnd hwnd, UINT msg, WPARAM wp) {
    const int vk = static_cast<int>(wp & 0xFF);
    if (vk == 0) return;
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    // The key state as of this message: a modifier stays down while its other side is.
    const bool held = GetKeyState(vk) < 0;
    NativeFact f{Fact::key, hwnd, vk, down ? 1 : 0};
    f.held = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU ? held : down;
    f.caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    take(f);
    // Alt+F4 closes the window, as the desktop's default handling does.
    if (msg == WM_SYSKEYDOWN && vk == VK_F4) take(NativeFact{Fact::close, hwnd});
}

// The desktop's drop: its files' names (UTF-16, in full) as desktop text, kept for
// the fact; the drop itself is let go at once.
void take_drop(Hwnd hwnd, HDROP drop) {
    std::vector<std::string> files;
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        if (name.empty()) continue;
        DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        files.push_back(wide_to_utf8(name));
    }
    DragFinish(drop);
    const std::size_t slot = ms.next_drop;
    ms.next_drop = (ms.next_drop + 1) % MAX_DROPS;
    ms.drops[slot] = std::move(files);
    take(NativeFact{Fact::dropped, hwnd, static_cast<std::int32_t>(slot)});
}

LRESULT CALLBACK window_messages(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    const Hwnd hwnd = hwnd_of(w);
    if (hwnd == 0) return DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
        case WM_MOUSEMOVE: take_pointer(w, hwnd, lp); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: take_button(w, hwnd, lp, 1, msg == WM_LBUTTONDOWN); return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: take_button(w, hwnd, lp, 2, msg == WM_MBUTTONDOWN); return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: take_button(w, hwnd, lp, 3, msg == WM_RBUTTONDOWN); return 0;
        case WM_MOUSEWHEEL: {
            // The message's point is on the screen, unlike the buttons'.
            POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            ScreenToClient(w, &p);
            take_pointer(w, hwnd, MAKELPARAM(p.x, p.y));
            take(NativeFact{Fact::wheel, hwnd, GET_WHEEL_DELTA_WPARAM(wp)});
            return 0;
        }
        // Keys never reach the default handling: Alt and F10 would open a menu loop.
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: take_key(hwnd, msg, wp); return 0;
        case WM_CLOSE: take(NativeFact{Fact::close, hwnd}); return 0;
        case WM_DROPFILES: take_drop(hwnd, reinterpret_cast<HDROP>(wp)); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(w, &ps);
            EndPaint(w, &ps);
            present_exposed(hwnd);
            // A program waiting for input so learns its window is on screen.
            take(NativeFact{Fact::exposed, hwnd});
            return 0;
        }
        case WM_ERASEBKGND: return 1;  // every pixel is the framebuffer's
        case WM_ACTIVATE:
            take(NativeFact{Fact::activated, hwnd, LOWORD(wp) != WA_INACTIVE ? 1 : 0});
            break;  // the default handling gives the window the keyboard
        case WM_MOVE:
            if (!ms.placing) take(NativeFact{Fact::moved, hwnd, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_SIZE:
            if (!ms.placing && wp != SIZE_MINIMIZED) take(NativeFact{Fact::resized, hwnd, LOWORD(lp), HIWORD(lp)});
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lp) == HTCLIENT) {
                apply_cursor();
                return TRUE;
            }
            break;
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            if (wp) take(NativeFact{Fact::end, hwnd});
            return 0;
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_KEYMENU) return 0;  // no menu to open
            break;
        default: break;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// Ctrl+C, Ctrl+Break or a closed console: the program's windows are asked to close,
// and its loop ends it. Runs on a thread of the system's.
BOOL WINAPI console_event(DWORD) {
    PostThreadMessageW(ms.main_thread, WM_QUIT, 0, 0);
    // The system ends the process when this returns from a close; the program's own
    // end comes first.
    Sleep(1000);
    return TRUE;
}

// True when the fact became input for the program.
bool report(const NativeFact& f) {
    if (!is_window(f.hwnd)) return false;
    switch (f.kind) {
        case Fact::pointer:
            input_pointer_moved(f.a, f.b);
            report_pointer_moved(f.a, f.b, f.hwnd);
            return true;
        case Fact::button: report_button(f.a, f.b != 0, f.hwnd); return true;
        case Fact::key:
            input_caps_lock(f.caps);
            report_key(f.a, f.b != 0, f.held);
            return true;
        case Fact::close: report_close(f.hwnd); return true;
        case Fact::exposed: report_exposed(f.hwnd); return true;
        case Fact::activated:
            input_caps_lock((GetKeyState(VK_CAPITAL) & 1) != 0);
            if ((get_active_window() == f.hwnd) == (f.a != 0)) return false;
            report_activation(f.hwnd, f.a != 0);
            return true;
        case Fact::moved: follow_client_origin(f.hwnd, f.a, f.b); return false;
        case Fact::resized:
            // The user resized a resizable window, or the desktop a maximised one.
            if ((window_style(f.hwnd) & WS_MAXIMIZE) || window_resizable(f.hwnd) || window_full_screen(f.hwnd))
                follow_client_size(f.hwnd, f.a, f.b);
            return false;
        case Fact::end: ms.end_requested = true; return report_close_all();
        case Fact::dropped: {
            std::vector<std::string> files;
            files.swap(ms.drops[static_cast<std::size_t>(f.a)]);
            report_files_dropped(f.hwnd, files);
            return !files.empty();
        }
        case Fact::wheel: report_wheel(f.a, f.hwnd); return true;
    }
    return false;
}

}  // namespace

bool register_window_class(std::string& error) {
    if (ms.registered) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Each window keeps its device context: a present then asks the desktop for none.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = window_messages;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = nullptr;  // the shape is set on every WM_SETCURSOR
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    wc.lpszClassName = CLASS_NAME;
    if (!RegisterClassExW(&wc)) {
        error = "the window class was refused, error " + std::to_string(GetLastError());
        return false;
    }
    ms.registered = true;
    ms.main_thread = GetCurrentThreadId();
    SetConsoleCtrlHandler(console_event, TRUE);
    return true;
}

const wchar_t* window_class_name() { return CLASS_NAME; }

bool report_facts() {
    bool reported = false;
    // A fact reported may make more (a close destroys a window whose native window
    // then sends messages); those wait for the next look.
    const std::size_t n = ms.count;
    for (std::size_t i = 0; i < n; ++i) ms.reporting[i] = ms.facts[i];
    ms.count = 0;
    for (std::size_t i = 0; i < n; ++i) reported = report(ms.reporting[i]) || reported;
    return reported;
}

void dialog_ended() {
    constexpr int BUTTON_KEYS[] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
    Hwnd target = get_active_window();
    for (Hwnd h = 1; h <= MAX_WINDOWS && target == 0; ++h)
        if (is_window(h)) target = h;
    for (int b = 0; b < 3; ++b)
        if (reported_key_down(BUTTON_KEYS[b]) && GetAsyncKeyState(BUTTON_KEYS[b]) >= 0)
            take(NativeFact{Fact::button, target, b + 1, 0});
}

void set_placing(bool placing) { ms.placing = placing; }

bool end_requested() { return ms.end_requested; }

}  // namespace diridodur::platform::win32
