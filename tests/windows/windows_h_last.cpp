// The library's installed headers first, then <windows.h>: the library's names must
// not change what <windows.h> defines either. The other order is in windows_h_first.cpp.
#include <diridodur/diridodur.h>
#include <diridodur/platform/display/desktop_display.h>
#include <diridodur/platform/display/headless/headless.h>
#include <diridodur/platform/display/win32/win32_display.h>
#include <diridodur/testing.h>

#include <windows.h>

#include "tests/windows/windows_header_order.h"

bool windows_h_last() {
    RECT r{0, 0, 3, 4};
    const diridodur::Color colour = diridodur::palette::rgb(GetRValue(RGB(7, 8, 9)), 8, 9);
    return r.right * r.bottom == 12 && colour == RGB(7, 8, 9) && TRANSPARENT == 1 && OPAQUE == 2 &&
           diridodur::KEY_ENTER == VK_RETURN;
}
