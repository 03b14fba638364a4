// The floor for start-up measurements of the Windows programs: a bare Win32 program that
// shows a 200 x 300 popup at 0, 0 and paints it once from a pixel buffer, as the
// library's display does, and then waits for messages until it is closed. With
// DIRIDODUR_FRAME_LOG set it reports its first frame as the library does:
// "first frame <wall-clock ns> <CPU ns used so far>" on stderr.

#include <cstdio>
#include <cstdlib>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have asked for it already
#define NOMINMAX
#endif
#include <windows.h>

namespace {

constexpr int W = 200, H = 300;

struct Bare {
    std::vector<DWORD> pixels = std::vector<DWORD>(static_cast<std::size_t>(W) * H, 0x000000FF);
    bool logged = false;
};
Bare bare;

long long ticks(const FILETIME& t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

void log_first_frame() {
    if (bare.logged || !std::getenv("DIRIDODUR_FRAME_LOG")) return;
    bare.logged = true;
    FILETIME wall{}, created{}, ended{}, kernel{}, user{};
    GetSystemTimePreciseAsFileTime(&wall);
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    constexpr long long UNIX_EPOCH = 116444736000000000LL;
    std::fprintf(stderr, "first frame %lld %lld\n", (ticks(wall) - UNIX_EPOCH) * 100, (ticks(kernel) + ticks(user)) * 100);
    std::fflush(stderr);
}

LRESULT CALLBACK messages(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = W;
            info.bmiHeader.biHeight = -H;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            SetDIBitsToDevice(dc, 0, 0, W, H, 0, 0, 0, H, bare.pixels.data(), &info, DIB_RGB_COLORS);
            EndPaint(w, &ps);
            log_first_frame();
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_CLOSE: DestroyWindow(w); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(w, msg, wp, lp);
    }
}

}  // namespace

int main() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = messages;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"bare window";
    if (!RegisterClassExW(&wc)) return 1;
    HWND w = CreateWindowExW(WS_EX_APPWINDOW, wc.lpszClassName, L"Bare window", WS_POPUP, 0, 0, W, H, nullptr,
                             nullptr, wc.hInstance, nullptr);
    if (!w) return 1;
    ShowWindow(w, SW_SHOW);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}
