#include "diridodur/platform/system/page_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace diridodur::platform {
namespace {

alignas(4096) std::array<std::uint8_t, 5 * 4096> table{};

TEST(PageMemory, ZeroesExactlyTheRangeWhateverItsEdges) {
    struct Case {
        std::size_t from, count;
    };
    // Inside one page, across one boundary, and whole pages with partial ends.
    for (const Case c : {Case{10, 100}, Case{4000, 200}, Case{100, 3 * 4096 + 50}, Case{4096, 2 * 4096}}) {
        table.fill(0xAB);
        zero_memory(table.data() + c.from, c.count);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const bool inside = i >= c.from && i < c.from + c.count;
            ASSERT_EQ(table[i], inside ? 0 : 0xAB) << "byte " << i << " of case " << c.from << "+" << c.count;
        }
    }
    // Pages given back can be written again.
    table[4096 + 7] = 5;
    EXPECT_EQ(table[4096 + 7], 5);
}

}  // namespace
}  // namespace diridodur::platform
