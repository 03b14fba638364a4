/*
 * Tries the judging functions on made-up core counts, memory sizes and kernel command lines, so
 * the results do not depend on the machine running the tests.
 */
#include "diridodur/platform/system/machine_facts.h"

#include <gtest/gtest.h>

namespace diridodur::platform {
namespace {

TEST(MachineFacts, SlowMeansOneCoreOrLittleMemory) {
    // The same value as SLOW_MACHINE_MEMORY, so GiB - 1 and GiB test both sides of the limit.
    constexpr std::uint64_t GiB = 1ull << 30;
    EXPECT_EQ(slow_machine_from(1, 64 * GiB), 1);
    EXPECT_EQ(slow_machine_from(0, 64 * GiB), 1);  // unknown cores
    EXPECT_EQ(slow_machine_from(2, GiB - 1), 1);
    EXPECT_EQ(slow_machine_from(2, GiB), 0);
    EXPECT_EQ(slow_machine_from(16, 32 * GiB), 0);
}

TEST(MachineFacts, RescueAndEmergencyStartsAreFailSafe) {
    const struct {
        const char* line;
        std::int32_t mode;
    } cases[] = {
        {"BOOT_IMAGE=/vmlinuz root=UUID=1234 ro quiet splash\n", 0},
        {"", 0},
        {"root=/dev/sda1 ro single", 1},
        {"root=/dev/sda1 ro S\n", 1},
        {"ro 1 quiet", 1},
        {"ro systemd.unit=rescue.target", 1},
        {"ro systemd.unit=emergency.target\n", 1},
        {"ro emergency", 1},
        {"ro rd.emergency", 1},
        {"ro systemd.unit=graphical.target", 0},
        {"ro root=/dev/sda1 console=ttyS1", 0},  // "1" and "S" inside words count for nothing
        {"ro singleuser rescued", 0},
    };
    for (const auto& c : cases) {
        // Names the command line in a failure message, as all rows share one EXPECT_EQ.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(clean_boot_from(c.line), c.mode);
    }
}

}  // namespace
}  // namespace diridodur::platform
