/*
 * Runs the computer calls on the headless display, which records power requests, console releases
 * and message boxes for the tests to inspect. The machine queries are compared with the core count
 * and memory size the test reads for itself.
 */
#include "diridodur/graphics/computer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/machine_facts.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

using Computer = test_support::HeadlessTest;

TEST_F(Computer, ShutdownAndRestartAreRequestedWithTheirFlags) {
    shut_down_computer();
    restart_computer();
    // Shutdown 1 plus force 4 gives 5, restart 2 plus force 4 gives 6, in call order.
    EXPECT_EQ(hl::power_requests(), (std::vector<std::uint32_t>{5, 6}));
    EXPECT_TRUE(hl::started_programs().empty());  // nothing is asked of the machine
    EXPECT_TRUE(hl::message_boxes().empty());
}

TEST_F(Computer, FreeConsoleWithoutATerminalShowsTheBoxOncePerCall) {
    free_console();
    free_console();
    ASSERT_EQ(hl::message_boxes().size(), 2u);
    for (const auto& box : hl::message_boxes()) {
        EXPECT_EQ(box.text, "Could not free console !");
        EXPECT_EQ(box.caption, "Orvel`s Duvizuv Ozader Error");
        EXPECT_EQ(box.style, 0x30u);
    }
    hl::set_console(true);
    free_console();
    // The two failed attempts count as well, so the third call makes 3 while the boxes stay at 2.
    EXPECT_EQ(hl::console_releases(), 3);
    EXPECT_EQ(hl::message_boxes().size(), 2u);
}

TEST_F(Computer, MachineQueriesAnswerFromWhatLinuxReports) {
    const unsigned cores = std::thread::hardware_concurrency();
    std::uint64_t memory_kb = 0;
    std::ifstream meminfo("/proc/meminfo");
    // Skips words up to the label, which leaves the stream just before the number in kB.
    for (std::string word; meminfo >> word && word != "MemTotal:";) {}
    ASSERT_TRUE(meminfo >> memory_kb);
    const std::uint64_t memory = memory_kb * 1024;
    EXPECT_EQ(is_slow_machine(), cores <= 1 || memory < (1ull << 30) ? 1 : 0);
    const std::int32_t mode = clean_boot_mode();
    EXPECT_TRUE(mode == 0 || mode == 1) << mode;
}

}  // namespace
}  // namespace diridodur
