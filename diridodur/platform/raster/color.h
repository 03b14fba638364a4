#pragma once
// The one colour type of the platform and the library: red in bits 0-7, green in
// 8-15, blue in 16-23.

#include <cstdint>

namespace diridodur::platform {

using Color = std::uint32_t;

// What a pixel read outside a bitmap gives. Not named after the Windows value, whose
// name <wingdi.h> defines as a macro: a program may include both.
inline constexpr Color INVALID_COLOR = 0xFFFFFFFFu;

}  // namespace diridodur::platform
