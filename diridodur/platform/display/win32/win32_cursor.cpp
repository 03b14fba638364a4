// Pointer shapes on Windows: the system arrow, or a cursor made from the library's
// pointer image (CreateIconIndirect with its alpha), or no shape at all over our
// windows. Set on every WM_SETCURSOR of our client areas, and at once when it changes.
#include <array>
#include <cstddef>
#include <cstring>

#include "diridodur/platform/display/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform::win32 {
namespace {

// A shape made once and kept: a program switches among a handful of pointers.
struct CachedCursor {
    HCURSOR cursor = nullptr;
    std::uint64_t key = 0;  // a hash of the image, 0 for an empty slot
};

inline constexpr int CURSOR_CACHE_SIZE = 16;

struct CursorState {
    std::array<CachedCursor, CURSOR_CACHE_SIZE> cache{};
    int next_victim = 0;
    HCURSOR current = nullptr;  // nullptr: no shape over our windows
    bool chosen = false;        // no shape asked for yet: the arrow
};
CursorState cs;


// A colour cursor: a 32-bit top-down DIB section holds the 0xAARRGGBB pixels as they
// are; the mask is all zeros, the alpha deciding what shows.
HCURSOR make_cursor(const CursorImage& img) {
    BITMAPV5HEADER h{};
    h.bV5Size = sizeof h;
    h.bV5Width = img.width;
    h.bV5Height = -img.height;
    h.bV5Planes = 1;
    h.bV5BitCount = 32;
    h.bV5Compression = BI_BITFIELDS;
    h.bV5RedMask = 0x00FF0000;
    h.bV5GreenMask = 0x0000FF00;
    h.bV5BlueMask = 0x000000FF;
    h.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color || !bits) return nullptr;
    std::memcpy(bits, img.argb.data(), img.argb.size() * sizeof(std::uint32_t));
    HBITMAP mask = CreateBitmap(img.width, img.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = FALSE;
    info.xHotspot = static_cast<DWORD>(img.hot_x < 0 ? 0 : (img.hot_x >= img.width ? img.width - 1 : img.hot_x));
    info.yHotspot = static_cast<DWORD>(img.hot_y < 0 ? 0 : (img.hot_y >= img.height ? img.height - 1 : img.hot_y));
    info.hbmMask = mask;
    info.hbmColor = color;
    HCURSOR made = mask ? CreateIconIndirect(&info) : nullptr;  // copies both bitmaps
    if (mask) DeleteObject(mask);
    DeleteObject(color);
    return made;
}

HCURSOR image_cursor(const CursorImage& img) {
    if (!cursor_image_usable(img)) return nullptr;
    const std::uint64_t key = cursor_image_key(img, 1);
    for (const CachedCursor& c : cs.cache)
        if (c.key == key) return c.cursor;
    HCURSOR made = make_cursor(img);
    if (!made) return nullptr;
    CachedCursor& slot = cs.cache[static_cast<std::size_t>(cs.next_victim)];
    cs.next_victim = (cs.next_victim + 1) % CURSOR_CACHE_SIZE;
    if (slot.cursor) {
        // The slot's old shape may be the one showing; the new one replaces it first.
        if (cs.current == slot.cursor) {
            cs.current = made;
            SetCursor(made);
        }
        DestroyCursor(slot.cursor);
    }
    slot = CachedCursor{made, key};
    return made;
}

// Whether the pointer is over one of our windows' client areas, where our shape shows.
bool pointer_over_ours() {
    POINT p{};
    if (!GetCursorPos(&p)) return false;
    HWND w = WindowFromPoint(p);
    if (!w || hwnd_of(w) == 0) return false;
    ScreenToClient(w, &p);
    RECT r{};
    GetClientRect(w, &r);
    return PtInRect(&r, p) != 0;
}

}  // namespace

void show_cursor(const CursorImage* image, bool arrow) {
    HCURSOR c = nullptr;
    if (image && !arrow) c = image_cursor(*image);
    // A shape that could not be made leaves the arrow, never a window without a pointer.
    if (arrow || (image && !c)) c = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    cs.current = c;
    cs.chosen = true;
    if (pointer_over_ours()) SetCursor(c);
}

void apply_cursor() { SetCursor(cs.chosen ? cs.current : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))); }

}  // namespace diridodur::platform::win32
