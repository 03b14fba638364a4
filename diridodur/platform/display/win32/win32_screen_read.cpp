// The screen around the pointer: the screen's device context copied into a small DIB
// section in one BitBlt, whatever window shows there.
#include <algorithm>

#include "diridodur/platform/display/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::win32 {

bool read_screen(std::int32_t w, std::int32_t h, Color* out) {
    POINT p{};
    if (!GetCursorPos(&p)) return false;
    std::fill(out, out + static_cast<std::ptrdiff_t>(w) * h, INVALID_COLOR);
    // Only the part on the screens is copied: what BitBlt gives beyond them is not
    // defined.
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int left = p.x - w / 2, top = p.y - h / 2;
    const int x0 = std::max(left, vx), y0 = std::max(top, vy);
    const int x1 = std::min(left + w, vx + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int y1 = std::min(top + h, vy + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (x0 >= x1 || y0 >= y1) return true;
    HDC screen = GetDC(nullptr);
    if (!screen) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = memory ? CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool ok = false;
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        // CAPTUREBLT: layered windows (menus, tool tips) are on the screen too.
        ok = BitBlt(memory, x0 - left, y0 - top, x1 - x0, y1 - y0, screen, x0, y0, SRCCOPY | CAPTUREBLT) != 0;
        GdiFlush();
        const auto* px = static_cast<const std::uint32_t*>(bits);  // 0x00RRGGBB
        for (int y = y0 - top; ok && y < y1 - top; ++y)
            for (int x = x0 - left; x < x1 - left; ++x) {
                const std::uint32_t v = px[y * w + x];
                out[y * w + x] = (v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16;
            }
        SelectObject(memory, old);
    }
    if (dib) DeleteObject(dib);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace diridodur::platform::win32
