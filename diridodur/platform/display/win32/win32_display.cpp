// The Windows desktop display: each of the library's windows is a native window of
// our own class, the rows of its framebuffer that were drawn copied to the screen with
// SetDIBitsToDevice (the display core decides when), the whole of it when uncovered.
// Window messages become the platform's raw input facts (win32_window_messages.cpp).
#include "diridodur/platform/display/win32/win32_display.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/desktop_display.h"
#include "diridodur/platform/display/display_core.h"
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
#include <shellapi.h>

// This display is the desktop's on the system it is built for.
bool diridodur::platform::install_desktop_display(std::string& error) { return win32::install(error); }

namespace diridodur::platform::win32 {
namespace {

struct DisplayState {
    // The rows on their way to the desktop, as the 0x00RRGGBB pixels of a DIB (the
    // framebuffer's are 0x00BBGGRR).
    std::vector<std::uint32_t> dib;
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

// Red and blue change places. Simple enough for the compiler to vectorise.
void to_dib(const Color* from, std::uint32_t* to, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = from[i];
        to[i] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
}

void frame_clock(std::int64_t& wall_ns, std::int64_t& cpu_ns) {
    FILETIME wall{}, created{}, ended{}, kernel{}, user{};
    GetSystemTimePreciseAsFileTime(&wall);
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    constexpr std::int64_t UNIX_EPOCH = 116444736000000000LL;  // 1970 in 100 ns ticks since 1601
    wall_ns = (ticks(wall) - UNIX_EPOCH) * 100;
    cpu_ns = (ticks(kernel) + ticks(user)) * 100;
}

// Each band of rows goes to the desktop by itself, in pieces small enough that the
// converted rows are still in the cache when the desktop reads them.
void show_rows(Hwnd, NativeWindow native, const Bitmap& fb, const ChangedRows& rows, bool) {
    HWND w = static_cast<HWND>(native);
    HDC dc = GetDC(w);
    if (!dc) return;
    constexpr std::int32_t PIECE_PIXELS = 32 * 1024;  // 128 KiB: a 20-row band of a 1024-wide window is one piece
    const std::int32_t piece_rows = fb.width >= PIECE_PIXELS ? 1 : PIECE_PIXELS / fb.width;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = fb.width;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    for (int i = 0; i < rows.count; ++i)
        for (std::int32_t first = rows.bands[i].first; first < rows.bands[i].end; first += piece_rows) {
            const std::int32_t n = rows.bands[i].end - first < piece_rows ? rows.bands[i].end - first : piece_rows;
            const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(fb.width);
            if (st.dib.size() < count) st.dib.resize(count);
            const std::size_t at = static_cast<std::size_t>(first) * static_cast<std::size_t>(fb.width);
            to_dib(fb.pixels.data() + at, st.dib.data(), count);
            info.bmiHeader.biHeight = -n;  // top row first, as the framebuffer is
            SetDIBitsToDevice(dc, 0, first, static_cast<DWORD>(fb.width), static_cast<DWORD>(n), 0, 0, 0,
                              static_cast<UINT>(n), st.dib.data(), &info, DIB_RGB_COLORS);
        }
    ReleaseDC(w, dc);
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

NativeWindow create(Hwnd hwnd) {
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
    // Files dropped from Explorer (or, under Wine, from any X program) come as WM_DROPFILES.
    if (w) DragAcceptFiles(w, TRUE);
    if (!w) {
        if (!st.reported_create_failure)
            std::fprintf(stderr, "%s: could not make a window (error %lu)\n", program_name().c_str(), GetLastError());
        st.reported_create_failure = true;
    }
    return w;
}

void place(Hwnd hwnd, NativeWindow native) {
    HWND w = static_cast<HWND>(native);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
    const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
    const RECT r = native_rect(hwnd, style, ex_style);
    set_placing(true);
    SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    set_placing(false);
}

void destroy(Hwnd, NativeWindow native) {
    set_placing(true);
    DestroyWindow(static_cast<HWND>(native));
    set_placing(false);
}

void show(Hwnd, NativeWindow native, bool shown) {
    set_placing(true);
    ShowWindow(static_cast<HWND>(native), shown ? SW_SHOW : SW_HIDE);
    set_placing(false);
}

void retitle(Hwnd hwnd, NativeWindow native) { SetWindowTextW(static_cast<HWND>(native), title_wide(hwnd).c_str()); }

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
                if (HWND w = native_window(h)) SendMessageW(w, WM_CLOSE, 0, 0);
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

bool take_input(bool wait, std::uint32_t timeout_ms) {
    if (take_waiting()) return true;
    if (!wait) return false;
    wait_message(timeout_ms == WAIT_WITHOUT_LIMIT ? INFINITE : timeout_ms);
    return take_waiting();
}

// The frame presented before the sleep must be on the screen during it (a flash lasts
// one sleep): the desktop may hold a window's drawing back until its thread next waits
// for messages (Wine shows it then; Windows batches GDI calls per thread). So the sleep
// is such a wait, for no message at all: what arrives stays queued for the next look.
void sleep(std::uint32_t ms) {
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

const DisplayOps OPS{
    .create_window = create, .destroy_window = destroy, .place_window = place, .show_window = show,
    .retitle_window = retitle, .show_rows = show_rows,
    .take_input = take_input, .sleep_ms = sleep, .now_ms = now, .frame_clock = frame_clock,
    .screen_size = screen_size, .pointer_position = pointer_position, .warp_pointer = warp, .show_cursor = show_cursor,
    // The desktop's own dialogs.
    .keyboard_layout_name = layout_name, .message_box = message_box, .choose_font = choose_font,
    .open_file = open_file, .choose_file = choose_file,
    // The screen's device context: Windows lets any program read it.
    .read_screen_around_pointer = read_screen};

}  // namespace

Hwnd hwnd_of(HWND window) { return window_of_native(window); }

HWND native_window(Hwnd hwnd) { return static_cast<HWND>(platform::native_window(hwnd)); }

HWND dialog_owner() {
    HWND active = native_window(get_active_window());
    if (active) return active;
    for (Hwnd h = 1; h <= MAX_WINDOWS; ++h)
        if (HWND w = native_window(h); w && IsWindowVisible(w)) return w;
    return nullptr;
}

bool install(std::string& error) {
    std::string why;
    if (!register_window_class(why) || !desktop_usable(why)) {
        error = program_name() + ": no display found (" + why +
                "); run it on a Windows desktop, or under Wine with an X display";
        return false;
    }
    // The system's services, and the display's clipboard.
    Backend services;
    services.set_clipboard_text = set_clipboard_text;
    st = DisplayState{};
    install_display(OPS, services);
    install_system_services();
    return true;
}

}  // namespace diridodur::platform::win32
