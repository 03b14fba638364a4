#pragma once
// The text memory: up to 500 lines a program stores for the text-box editor's
// completion, driven by command words.

#include <cstdint>
#include <string>

namespace diridodur {

inline constexpr std::int32_t TEXT_MEMORY_CAPACITY = 500;

// "ADD", "FREE", "VIEW" or "CLEAR" (any case); other words do nothing.
void text_memory(const std::string& command, const std::string& line);

}  // namespace diridodur
