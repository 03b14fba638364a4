// The bands of changed rows: ranges cut to the framebuffer, joined when they overlap or
// touch, kept in order, and at capacity the closest two joined so that no row is lost.

#include "diridodur/platform/raster/changed_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace diridodur::platform;

using Bands = std::vector<std::pair<int, int>>;

// Reads only the first count bands, since array entries beyond that may hold leftovers from
// earlier additions.
Bands bands_of(const ChangedRows& rows) {
    Bands b;
    for (int i = 0; i < rows.count; ++i) b.emplace_back(rows.bands[i].first, rows.bands[i].end);
    return b;
}

TEST(ChangedRows, AddedRangesBecomeOrderedBands) {
    constexpr int H = 100;
    struct Case {
        std::string name;
        Bands added;
        Bands expected;
    };
    // In the case where a fifth band joins the closest two, the gaps are 9, 39, 2 and 36, so
    // 50..51 and 53..54 become 50..54. In the last case the newcomer 23..24 lies 2 rows after
    // 20..21, the smallest gap, and joins it.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"one", {{10, 30}}, {{10, 30}}},
        {"empty and upside-down ranges add nothing", {{5, 5}, {9, 3}}, {}},
        {"cut to the framebuffer", {{-20, 3}, {97, 140}}, {{0, 3}, {97, 100}}},
        {"wholly outside", {{-9, 0}, {100, 120}}, {}},
        {"kept in order", {{60, 61}, {10, 12}, {30, 31}}, {{10, 12}, {30, 31}, {60, 61}}},
        {"overlapping join", {{10, 20}, {15, 25}}, {{10, 25}}},
        {"touching join", {{10, 20}, {20, 25}, {5, 10}}, {{5, 25}}},
        {"one across several", {{10, 12}, {20, 22}, {30, 32}, {11, 31}}, {{10, 32}}},
        {"inside another", {{10, 40}, {20, 22}}, {{10, 40}}},
        {"a fifth joins the closest two", {{0, 1}, {10, 11}, {50, 51}, {53, 54}, {90, 91}},
         {{0, 1}, {10, 11}, {50, 54}, {90, 91}}},
        {"the new one may be of the closest two", {{0, 1}, {20, 21}, {50, 51}, {90, 91}, {23, 24}},
         {{0, 1}, {20, 24}, {50, 51}, {90, 91}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedRows rows;
        // The order of additions matters once the list is full, because a merge depends on the
        // bands present at that moment.
        for (auto [first, end] : c.added) add_rows(rows, first, end, H);
        EXPECT_EQ(bands_of(rows), c.expected);
    }
}

// Whatever is added, every added row is in a band, the bands stay ordered and apart,
// and their count within the capacity.
TEST(ChangedRows, NoRowIsLostAtCapacity) {
    constexpr int H = 500;
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        ChangedRows rows;
        std::vector<bool> added(H, false);
        // Up to twelve ranges per round, so many rounds exceed the capacity and force merges.
        const int n = 1 + static_cast<int>(random() % 12);
        for (int k = 0; k < n; ++k) {
            // The cast comes before the subtraction because the generator is unsigned. Starts run
            // from -20 to 519, so some ranges hang over either edge or miss the framebuffer;
            // lengths from 0 to 29 include empty ones.
            const int first = static_cast<int>(random() % (H + 40)) - 20;
            const int end = first + static_cast<int>(random() % 30);
            add_rows(rows, first, end, H);
            // A plain row-by-row record of the same range, cut the same way, to check the bands
            // against.
            for (int y = first < 0 ? 0 : first; y < end && y < H; ++y) added[y] = true;
        }
        ASSERT_LE(rows.count, MAX_ROW_BANDS);
        for (int i = 0; i < rows.count; ++i) {
            ASSERT_LT(rows.bands[i].first, rows.bands[i].end);
            if (i > 0) {
                // Strictly less also rules out touching bands, which should have been joined.
                ASSERT_LT(rows.bands[i - 1].end, rows.bands[i].first);
            }
        }
        for (int y = 0; y < H; ++y) {
            // Only added rows are checked. A band may hold others, because merging two bands takes
            // in the gap between them.
            if (!added[y]) continue;
            bool in = false;
            for (int i = 0; i < rows.count; ++i) in = in || (y >= rows.bands[i].first && y < rows.bands[i].end);
            ASSERT_TRUE(in) << "row " << y << " of round " << round;
        }
    }
}

TEST(ChangedRows, AllRowsAndTheirCount) {
    EXPECT_EQ(bands_of(all_rows(768)), (Bands{{0, 768}}));
    EXPECT_EQ(row_count(all_rows(768)), 768);
    EXPECT_EQ(all_rows(0).count, 0);
    ChangedRows rows;
    add_rows(rows, 10, 30, 100);
    add_rows(rows, 50, 55, 100);
    // 20 rows from the first band and 5 from the second.
    EXPECT_EQ(row_count(rows), 25);
}

}  // namespace
