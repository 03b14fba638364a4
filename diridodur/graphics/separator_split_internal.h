#pragma once
// The split both descriptor texts and object parameters go through: up to fifteen
// pieces between the separators "(", ",", "." and ")".

#include <array>
#include <cstdint>
#include <string_view>

namespace diridodur {

inline constexpr std::int32_t SPLIT_PIECES = 15;

// Piece k (1..15) is the text between separator k - 1 and separator k (the first from
// the start, the last to the end); the fifteenth separator ends the split. Pieces
// not reached are empty; index 0 is unused. The views point into `text`.
using SplitPieces = std::array<std::string_view, SPLIT_PIECES + 1>;
void split_at_separators(std::string_view text, SplitPieces& pieces);

}  // namespace diridodur
