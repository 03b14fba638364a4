/*
 * Cuts a text at brackets, commas and dots into views of that text, which must outlive them.
 */
#include "diridodur/graphics/separator_split_internal.h"

namespace diridodur {

void split_at_separators(std::string_view text, SplitPieces& pieces) {
    pieces.fill(std::string_view{});
    std::int32_t k = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '(' && c != ',' && c != '.' && c != ')') continue;
        pieces[k] = text.substr(start, i - start);
        // Pieces count from 1; once the last is filled, the remaining text is dropped.
        if (++k > SPLIT_PIECES) return;
        start = i + 1;
    }
    pieces[k] = text.substr(start);
}

}  // namespace diridodur
