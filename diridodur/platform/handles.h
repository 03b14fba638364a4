#pragma once
// Handle types of the platform: small integers indexing fixed tables, 0 = none.

#include <cstdint>

namespace diridodur::platform {

using Hwnd = std::int32_t;
using Hdc = std::int32_t;
using HBitmap = std::int32_t;
using HCursor = std::int32_t;

}  // namespace diridodur::platform
