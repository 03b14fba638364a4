#include "diridodur/graphics/sort_texts.h"

#include <algorithm>

namespace diridodur {

// std::string compares its bytes as unsigned char, which is the order wanted; a
// stable sort gives exactly what a shaker sort of neighbouring swaps would.
void sort_texts(std::span<std::string> items) { std::stable_sort(items.begin(), items.end()); }

}  // namespace diridodur
