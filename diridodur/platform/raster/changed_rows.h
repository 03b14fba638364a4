#pragma once
// Which rows of a window's framebuffer were drawn since its last present: a few bands
// of rows, so that a display sends the desktop those rows alone. Drawing reports rows
// generously (a row drawn in the same colour still counts); a present must never miss
// a row that changed. Pure: no state of its own.

#include <array>
#include <cstdint>

namespace diridodur::platform {

// Rows first .. end - 1.
struct RowBand {
    std::int32_t first = 0, end = 0;
};

// Enough bands for what a program draws between two looks for input (a swatch, a line
// of text and a status line); more are merged, the two closest first, so the count
// never grows and no row is lost.
inline constexpr int MAX_ROW_BANDS = 4;

// Sorted by row, neither overlapping nor touching.
struct ChangedRows {
    std::array<RowBand, MAX_ROW_BANDS> bands{};
    int count = 0;
};

// Adds rows first .. end - 1, cut to 0 .. height - 1; an empty range adds nothing.
void add_rows(ChangedRows& rows, std::int64_t first, std::int64_t end, std::int32_t height);
// Every row of a framebuffer `height` rows high.
ChangedRows all_rows(std::int32_t height);
// How many rows the bands hold.
std::int64_t row_count(const ChangedRows& rows);

}  // namespace diridodur::platform
