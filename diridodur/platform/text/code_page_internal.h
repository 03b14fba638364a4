#pragma once
// Inside the platform, beside code_page.h: the one part of a code page table that the
// operating system's own converter gives.

#include <cstdint>

#include "diridodur/platform/text/code_page.h"

namespace diridodur::platform {

// Fills `table` with the Unicode character of each byte of the Windows code page
// `number` (1252, 1253...), UNDEFINED_CHAR for the bytes it leaves undefined; with no
// converter for it, only ASCII, which every one of them shares, is known.
void fill_code_page(std::uint32_t number, CodePage& table);

}  // namespace diridodur::platform
