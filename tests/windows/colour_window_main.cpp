// Another Windows program for the screen picker's test under Wine: a popup of one colour
// at a given place, until it is closed.
//   colour_window X Y WIDTH HEIGHT RRGGBB

#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

COLORREF colour = 0;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    const unsigned long rgb = std::strtoul(argv[5], nullptr, 16);
    colour = RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"colour_window";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"colour window", WS_POPUP | WS_VISIBLE, std::atoi(argv[1]),
                                  std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), nullptr, nullptr,
                                  wc.hInstance, nullptr);
    if (!window) return 1;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}
