#pragma once
// Sorting a list of texts.

#include <span>
#include <string>

namespace diridodur {

// Ascending by bytes (the first differing byte decides by its unsigned value; a text
// that begins another sorts first), stable, in place.
void sort_texts(std::span<std::string> items);

}  // namespace diridodur
