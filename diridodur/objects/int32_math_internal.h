#pragma once
// 32-bit signed arithmetic as the object and widget code does it: results wrap around
// instead of overflowing, and a division by zero gives 0 instead of failing.

#include <cstdint>

namespace diridodur {

inline std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
inline std::int32_t add32(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t{a} + b); }
inline std::int32_t sub32(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t{a} - b); }
inline std::int32_t mul32(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t{a} * b); }
// Truncates toward zero; a zero divisor gives 0.
inline std::int32_t div32(std::int32_t a, std::int32_t b) { return b == 0 ? 0 : wrap32(std::int64_t{a} / b); }

}  // namespace diridodur
