#pragma once
// Inside the library, beside text_memory.h: the entries the text-box editor completes
// from, and the reset. Not installed: programs see only the public header.

#include "diridodur/graphics/text_memory.h"

namespace diridodur {

std::int32_t text_memory_count();
// Entry k (1..count); the empty text outside that range.
const std::string& text_memory_entry(std::int32_t k);

void reset_text_memory();

}  // namespace diridodur
