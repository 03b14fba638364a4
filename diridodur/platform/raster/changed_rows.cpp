/*
 * Keeps a short sorted list of row ranges, with the end row excluded. Each addition rebuilds the
 * list in a buffer with room for one extra band, joins what meets, and closes the smallest gap if
 * the list is too long.
 */
#include "diridodur/platform/raster/changed_rows.h"

namespace diridodur::platform {

void add_rows(ChangedRows& rows, std::int64_t first, std::int64_t end, std::int32_t height) {
    // Cutting happens in 64 bits, so the later narrowing to 32 bits cannot wrap.
    if (first < 0) first = 0;
    if (end > height) end = height;
    if (first >= end) return;
    // All bands and the new one, in order, those it overlaps or touches joined into it.
    std::array<RowBand, MAX_ROW_BANDS + 1> all{};
    int n = 0;
    RowBand added{static_cast<std::int32_t>(first), static_cast<std::int32_t>(end)};
    bool placed = false;
    for (int i = 0; i < rows.count; ++i) {
        const RowBand b = rows.bands[i];
        // The comparison is strict so that touching bands join: 10..20 and 20..25 become 10..25.
        if (b.end < added.first) {
            all[n++] = b;
        } else if (b.first > added.end) {
            if (!placed) all[n++] = added;
            placed = true;
            all[n++] = b;
        } else {
            if (b.first < added.first) added.first = b.first;
            if (b.end > added.end) added.end = b.end;
        }
    }
    if (!placed) all[n++] = added;
    // One band too many: the two with the smallest gap between them become one.
    if (n > MAX_ROW_BANDS) {
        int closest = 0;
        // On equal gaps the earlier pair is joined. The rows between them then count as changed
        // too.
        for (int i = 1; i + 1 < n; ++i)
            if (all[i + 1].first - all[i].end < all[closest + 1].first - all[closest].end) closest = i;
        all[closest].end = all[closest + 1].end;
        for (int i = closest + 1; i + 1 < n; ++i) all[i] = all[i + 1];
        --n;
    }
    for (int i = 0; i < n; ++i) rows.bands[i] = all[i];
    rows.count = n;
}

ChangedRows all_rows(std::int32_t height) {
    ChangedRows rows;
    add_rows(rows, 0, height, height);
    return rows;
}

std::int64_t row_count(const ChangedRows& rows) {
    std::int64_t n = 0;
    for (int i = 0; i < rows.count; ++i) n += rows.bands[i].end - rows.bands[i].first;
    return n;
}

}  // namespace diridodur::platform
