// A Windows program that includes <windows.h> and the library, in both orders; that it
// compiled is most of the test, that it says "both orders" the rest.
#include <cstdio>

#include "tests/windows/windows_header_order.h"

int main() {
    if (!windows_h_first() || !windows_h_last()) return 1;
    std::puts("both orders");
    return 0;
}
