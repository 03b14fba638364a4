#pragma once
// The one colour type of the platform and the library: red in bits 0-7, green in
// 8-15, blue in 16-23.

#include <cstdint>

namespace diridodur::platform {

using Color = std::uint32_t;

// What a pixel read outside a bitmap gives.
inline constexpr Color CLR_INVALID = 0xFFFFFFFFu;

}  // namespace diridodur::platform
