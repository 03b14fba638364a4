// <windows.h> first, then the library's installed headers: none of the library's
// names may be one that <windows.h> defines as a macro (CLR_INVALID, ANSI_CHARSET,
// TRANSPARENT, min, max...), or this file does not compile. The other order is in
// windows_h_last.cpp.
#include <windows.h>

#include <diridodur/diridodur.h>
#include <diridodur/platform/display/desktop_display.h>
#include <diridodur/platform/display/headless/headless.h>
#include <diridodur/platform/display/win32/win32_display.h>
#include <diridodur/testing.h>

#include "tests/windows/windows_header_order.h"

// The library's values where Windows has a macro of its own for the same thing.
static_assert(CLR_INVALID == diridodur::INVALID_COLOR);
static_assert(RGB(12, 34, 56) == diridodur::palette::rgb(12, 34, 56));
static_assert(VK_ESCAPE == diridodur::KEY_ESCAPE && VK_SPACE == diridodur::KEY_SPACE && VK_F10 == diridodur::KEY_F10);

bool windows_h_first() {
    // A Windows call and the library's, side by side.
    const DWORD now = GetTickCount();
    diridodur::platform::LogFont font;
    font.char_set = ANSI_CHARSET;
    return now == now && font.char_set == 0 && diridodur::text_to_integer("$1B") == VK_ESCAPE;
}
