// The Windows desktop display: each of the library's windows is a native window of
// our own class, its framebuffer copied to the screen with SetDIBitsToDevice whenever
// the program waits, polls or sleeps and a pixel changed, and again when uncovered.
// Window messages become the platform's raw input facts (win32_window_messages.cpp).
#include "diridodur/platform/display/win32/win32_display.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/desktop_display.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/system/win32/wide_text.h"
#include "diridodur/platform/display/win32/win32_parts.h"
#include "diridodur/platform/window/window.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::win32 {
namespace {

struct Shown {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

struct DisplayState {
    std::array<HWND, MAX_WINDOWS + 1> windows{};  // by window handle, slot 0 unused
    // What each window showed at its last present, as the 0x00RRGGBB pixels of a DIB
    // (the framebuffer's are 0x00BBGGRR): only the rows that changed since are sent.
    std::array<Shown, MAX_WINDOWS + 1> shown{};
    // A window was shown: present it even if no pixel changed since the last present.
    bool present_all = false;
    bool reported_create_failure = false;
};
DisplayState st;

// The program's file name without folder and extension, as Linux programs name themselves.
std::string program_name() {
    const std::u8string name = running_program_file().stem().u8string();
    return name.empty() ? "program" : std::string(name.begin(), name.end());
}

// The window's title as the desktop shows it.
std::wstring title_wide(Hwnd hwnd) {
    std::wstring wide;
    utf8_to_wide(window_desktop_text(hwnd), wide);
    return wide;
}

// ---- presenting ----------------------------------------------------------------------

// Red and blue change places. Compared with the row shown and written in the same
// pass, so that finding what changed costs no second look at the frame; false when the
// row is as shown. Simple enough for the compiler to vectorise.
bool take_row(const Color* from, std::uint32_t* shown, std::int32_t n) {
    std::uint32_t differs = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint32_t c = from[i];
        const std::uint32_t dib = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
        differs |= dib ^ shown[i];
        shown[i] = dib;
    }
    return differs != 0;
}

// With DIRIDODUR_FRAME_LOG set, the first present is reported on stderr as
// "first frame <wall-clock ns> <CPU ns used so far>", for start-up measurements; with
// it set to "all", every later present as "frame <wall-clock ns> <CPU ns>" too.
void log_frame() {
    static int mode = -1;  // 0: no log, 1: the first frame, 2: every frame
    static bool logged = false;
    if (mode < 0) {
        const char* v = std::getenv("DIRIDODUR_FRAME_LOG");
        mode = !v ? 0 : std::string(v) == "all" ? 2 : 1;
    }
    if (mode == 0 || (logged && mode == 1)) return;
    FILETIME wall{}, created{}, ended{}, kernel{}, user{};
    GetSystemTimePreciseAsFileTime(&wall);
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    constexpr long long UNIX_EPOCH = 116444736000000000LL;  // 1970 in 100 ns ticks since 1601
    std::fprintf(stderr, "%s %lld %lld\n", logged ? "frame" : "first frame", (ticks(wall) - UNIX_EPOCH) * 100,
                 (ticks(kernel) + ticks(user)) * 100);
    std::fflush(stderr);
    logged = true;
}

void present_changed() {
    const bool changed = take_window_pixels_changed();
    if (!changed && !st.present_all) return;
    const bool always = st.present_all;
    st.present_all = false;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (st.windows[h]) present_window(h, always);
}

// ---- windows -------------------------------------------------------------------------

// A window created maximised covers the work area (the screen less the task bar) with
// its client area, as the desktop places it.
void maximise(Hwnd hwnd) {
    RECT work{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        place_client_area(hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top);
}

// Native styles for the library's window: a window that asked for a frame gets the
// desktop's own (caption and close box); every other is a bare popup, the library
// drawing whatever frame it shows.
DWORD native_style(Hwnd hwnd, bool framed) {
    const std::uint32_t style = window_style(hwnd);
    if (!framed) return WS_POPUP;
    DWORD s = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    if (style & WS_THICKFRAME) s |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    return s;
}

// The native outer rectangle whose client area lies where the library's does.
RECT native_rect(Hwnd hwnd, DWORD style, DWORD ex_style) {
    const Rect client = get_client_rect(hwnd);
    std::int32_t x = 0, y = 0;
    client_origin(hwnd, x, y);
    RECT r{x, y, x + (client.right < 1 ? 1 : client.right), y + (client.bottom < 1 ? 1 : client.bottom)};
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
    return r;
}

void create(Hwnd hwnd) {
    if (hwnd <= 0 || hwnd > MAX_WINDOWS) return;
    if (window_style(hwnd) & WS_MAXIMIZE) maximise(hwnd);
    const Rect outer = get_window_rect(hwnd), client = get_client_rect(hwnd);
    const bool framed = outer.right - outer.left != client.right || outer.bottom - outer.top != client.bottom;
    const DWORD style = native_style(hwnd, framed);
    // A tool window stays off the task bar; every other window is on it, and so is
    // looked after by a window manager when the desktop is Wine's on X11.
    const DWORD ex_style = (window_ex_style(hwnd) & WS_EX_TOOLWINDOW) ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
    const RECT r = native_rect(hwnd, style, ex_style);
    set_placing(true);
    HWND w = CreateWindowExW(ex_style, window_class_name(), title_wide(hwnd).c_str(), style,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    set_placing(false);
    if (!w) {
        if (!st.reported_create_failure)
            std::fprintf(stderr, "%s: could not make a window (error %lu)\n", program_name().c_str(), GetLastError());
        st.reported_create_failure = true;
        return;
    }
    st.windows[hwnd] = w;
}

void place(Hwnd hwnd, HWND w) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
    const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
    const RECT r = native_rect(hwnd, style, ex_style);
    set_placing(true);
    SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    set_placing(false);
}

void window_changed(Hwnd hwnd, WindowChange change) {
    if (change == WindowChange::created) {
        create(hwnd);
        return;
    }
    HWND w = native_window(hwnd);
    if (!w) return;
    switch (change) {
        case WindowChange::destroyed:
            st.windows[hwnd] = nullptr;
            st.shown[hwnd] = Shown{};
            set_placing(true);
            DestroyWindow(w);
            set_placing(false);
            break;
        case WindowChange::moved: place(hwnd, w); break;
        case WindowChange::shown:
            set_placing(true);
            ShowWindow(w, SW_SHOW);
            set_placing(false);
            st.present_all = true;
            break;
        case WindowChange::hidden:
            set_placing(true);
            ShowWindow(w, SW_HIDE);
            set_placing(false);
            break;
        case WindowChange::title: SetWindowTextW(w, title_wide(hwnd).c_str()); break;
        default: break;
    }
}

// ---- waiting -------------------------------------------------------------------------

// Every message already waiting is dispatched (the window procedure takes facts from
// them), then the facts are reported in one go, so that pointer motion merges and a
// click is never left behind a backlog of motion. The bound keeps one look short even
// when messages keep coming.
constexpr int MAX_MESSAGES_PER_LOOK = 1024;

bool take_waiting() {
    MSG m;
    for (int n = 0; n < MAX_MESSAGES_PER_LOOK && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
        // A quit posted to the thread by anyone asks each window to close.
        if (m.message == WM_QUIT) {
            for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
                if (st.windows[h]) SendMessageW(st.windows[h], WM_CLOSE, 0, 0);
            continue;
        }
        DispatchMessageW(&m);
    }
    return report_facts();
}

// Waits for a message or until `timeout_ms` (INFINITE: no limit); false on the time-out.
bool wait_message(DWORD timeout_ms) {
    return MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
}

bool next_input(bool wait) {
    present_changed();
    if (take_waiting()) return true;
    if (!wait) return false;
    for (;;) {
        wait_message(INFINITE);
        if (take_waiting()) return true;
        present_changed();
    }
}

bool wait_input(std::uint32_t timeout_ms) {
    present_changed();
    const ULONGLONG end = GetTickCount64() + timeout_ms;
    for (;;) {
        if (take_waiting()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        wait_message(static_cast<DWORD>(end - now));
        present_changed();
    }
}

// The frame presented before the sleep must be on the screen during it (a flash lasts
// one sleep): the desktop may hold a window's drawing back until its thread next waits
// for messages (Wine shows it then; Windows batches GDI calls per thread). So the sleep
// is such a wait, for no message at all: what arrives stays queued for the next look.
void sleep(std::uint32_t ms) {
    present_changed();
    GdiFlush();
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, 0, 0);
}

std::uint64_t now() { return GetTickCount64(); }

void screen_size(std::int32_t& w, std::int32_t& h) {
    w = GetSystemMetrics(SM_CXSCREEN);
    h = GetSystemMetrics(SM_CYSCREEN);
}

// Asked of the desktop every time: another program may have moved the pointer.
void pointer_position(std::int32_t& x, std::int32_t& y) {
    POINT p{};
    if (GetCursorPos(&p)) {
        x = p.x;
        y = p.y;
    } else {
        recorded_pointer(x, y);
    }
}

void warp(std::int32_t x, std::int32_t y) {
    SetCursorPos(x, y);
    input_pointer_moved(x, y);
}

[[noreturn]] void end_program(int code) {
    present_changed();
    std::exit(code);
}

std::string layout_name() {
    wchar_t name[KL_NAMELENGTH] = {};
    if (!GetKeyboardLayoutNameW(name)) return "00000409";
    const std::string s = wide_to_utf8(name);
    return s.size() == 8 ? s : std::string("00000409");
}

// Whether windows can be made here: a desktop the process may draw on and a display
// driver behind it (Wine without an X display has none).
bool desktop_usable(std::string& why) {
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    if (station && GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
        !(flags.dwFlags & WSF_VISIBLE)) {
        why = "the window station is not interactive";
        return false;
    }
    // A window of our class, never shown, tells whether the display driver works.
    HWND probe = CreateWindowExW(0, window_class_name(), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (!probe) {
        why = "no window can be made on this desktop";
        return false;
    }
    DestroyWindow(probe);
    return true;
}

}  // namespace

Hwnd hwnd_of(NativeWindow window) {
    if (!window) return 0;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (st.windows[h] == window) return h;
    return 0;
}

NativeWindow native_window(Hwnd hwnd) { return hwnd > 0 && hwnd <= MAX_WINDOWS ? st.windows[hwnd] : nullptr; }

NativeWindow dialog_owner() {
    HWND active = native_window(get_active_window());
    if (active) return active;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (st.windows[h] && IsWindowVisible(st.windows[h])) return st.windows[h];
    return nullptr;
}

void present_window(Hwnd hwnd, bool always) {
    HWND w = native_window(hwnd);
    const Bitmap* fb = window_framebuffer(hwnd);
    if (!w || !fb || !is_visible(hwnd) || fb->width < 1 || fb->height < 1) return;
    Shown& shown = st.shown[hwnd];
    if (shown.width != fb->width || shown.height != fb->height) {
        shown.width = fb->width;
        shown.height = fb->height;
        shown.pixels.assign(static_cast<std::size_t>(fb->width) * static_cast<std::size_t>(fb->height), 0);
        always = true;
    }
    // The band of rows that changed: the desktop is sent those alone.
    std::int32_t first = always ? 0 : fb->height, last = always ? fb->height - 1 : -1;
    for (std::int32_t y = 0; y < fb->height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(fb->width);
        if (take_row(fb->pixels.data() + at, shown.pixels.data() + at, fb->width)) {
            if (y < first) first = y;
            last = y;
        }
    }
    if (first > last) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = fb->width;
    info.bmiHeader.biHeight = -(last - first + 1);  // top row first, as the framebuffer is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(w);
    if (!dc) return;
    const std::size_t at = static_cast<std::size_t>(first) * static_cast<std::size_t>(fb->width);
    SetDIBitsToDevice(dc, 0, first, static_cast<DWORD>(fb->width), static_cast<DWORD>(last - first + 1), 0, 0, 0,
                      static_cast<UINT>(last - first + 1), shown.pixels.data() + at, &info, DIB_RGB_COLORS);
    ReleaseDC(w, dc);
    log_frame();
}

bool install(std::string& error) {
    std::string why;
    if (!register_window_class(why) || !desktop_usable(why)) {
        error = program_name() + ": no display found (" + why +
                "); run it on a Windows desktop, or under Wine with an X display";
        return false;
    }
    st = DisplayState{};
    Backend b;
    b.next_input = next_input;
    b.wait_input = wait_input;
    b.sleep_ms = sleep;
    b.now_ms = now;
    b.screen_size = screen_size;
    b.pointer_position = pointer_position;
    b.warp_pointer = warp;
    b.show_cursor = show_cursor;
    b.message_box = message_box;
    b.open_file = open_file;
    b.choose_file = choose_file;
    b.set_clipboard_text = set_clipboard_text;
    b.present_now = present_changed;
    b.choose_font = choose_font;
    b.window_changed = window_changed;
    b.end_program = end_program;
    b.keyboard_layout_name = layout_name;
    set_backend(b);
    install_system_services();
    return true;
}

}  // namespace diridodur::platform::win32

bool diridodur::platform::install_desktop_display(std::string& error) { return diridodur::platform::win32::install(error); }
