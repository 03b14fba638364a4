// The display core's presents, seen through the headless display's record of them: the
// rows drawn since the last look for input and those alone, nothing when nothing was
// drawn, the whole window when it is shown again, resized or uncovered.

#include "diridodur/platform/display/display_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/display/headless/headless_presents.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/window.h"
#include "tests/support.h"

namespace {

using namespace diridodur::platform;
namespace hl = diridodur::platform::headless;

using Bands = std::vector<std::pair<int, int>>;

// One present as the tests compare it: the whole flag and the row bands, each from its first row
// up to but not including its end.
struct Seen {
    bool whole = false;
    Bands bands;
    bool operator==(const Seen&) const = default;
};

class DisplayCore : public test_support::PlainWindowTest {
protected:
    // Polls once after the window is made, so that its first, whole present is used up and does
    // not appear in a test's own expectations.
    void SetUp() override {
        PlainWindowTest::SetUp();
        look();
    }
    // The program polls for input, as its loop does; what that presented.
    std::vector<Seen> look() {
        // The record of presents keeps growing, so only entries past this count belong to the poll
        // that follows.
        const std::size_t before = hl::presents().size();
        backend().next_input(false);
        std::vector<Seen> seen;
        for (std::size_t i = before; i < hl::presents().size(); ++i) {
            const hl::PresentRecord& r = hl::presents()[i];
            EXPECT_EQ(r.hwnd, window);
            Seen s{r.whole, {}};
            for (int b = 0; b < r.rows.count; ++b) s.bands.emplace_back(r.rows.bands[b].first, r.rows.bands[b].end);
            seen.push_back(s);
        }
        return seen;
    }
};

TEST_F(DisplayCore, PresentsTheRowsDrawnAndNothingElse) {
    struct Case {
        std::string name;
        std::function<void()> draw;
        std::vector<Seen> expected;
    };
    // The cases share one window and run in this order. The resize stands last because it leaves
    // the window H - 20 rows high, while the cases for showing again expect H.
    const std::vector<Case> cases = {
        {"nothing drawn", [] {}, {}},
        {"a band of 20 rows", [&] { fill_solid(dc, Rect{0, 100, W, 120}, 0xFF); }, {{false, {{100, 120}}}}},
        {"two apart", [&] {
             // Rows 5 to 7 and the single row 150 must stay two bands; joining them would present
             // the untouched rows between.
             fill_solid(dc, Rect{0, 5, 9, 8}, 0xFF);
             set_pixel(dc, 3, 150, 0xFF);
         }, {{false, {{5, 8}, {150, 151}}}}},
        {"drawn off the window", [&] { fill_solid(dc, Rect{0, H + 5, W, H + 50}, 0xFF); }, {}},
        {"shown again: whole", [&] {
             show_window(window, SW_HIDE);
             show_window(window, SW_SHOW);
         }, {{true, {{0, H}}}}},
        {"drawn while hidden: whole once shown", [&] {
             show_window(window, SW_HIDE);
             // This poll takes place while the window is hidden. The drawing after it is still
             // waiting when the window is shown, and must be covered by the one whole present.
             backend().next_input(false);
             fill_solid(dc, Rect{0, 0, 5, 5}, 0xFF00);
             show_window(window, SW_SHOW);
         }, {{true, {{0, H}}}}},
        {"resized: whole", [&] { move_window(window, 10, 10, W, H - 20, true); }, {{true, {{0, H - 20}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw();
        EXPECT_EQ(look(), c.expected);
        // A second poll with no drawing in between must present nothing, which shows that the
        // first one used up both the rows and the whole flag.
        EXPECT_EQ(look(), std::vector<Seen>{}) << "presented once";
    }
}

TEST_F(DisplayCore, UncoveredWindowIsPresentedWholeAtOnce) {
    // Leaves two rows waiting, to check that the exposed present takes them along instead of
    // leaving them for the next poll.
    fill_solid(dc, Rect{0, 10, W, 12}, 0xFF);
    const std::size_t before = hl::presents().size();
    present_exposed(window);
    ASSERT_EQ(hl::presents().size(), before + 1);
    EXPECT_TRUE(hl::presents().back().whole);
    EXPECT_EQ(row_count(hl::presents().back().rows), H);
    EXPECT_EQ(look(), std::vector<Seen>{}) << "the rows drawn before went with it";
}

// Waiting with a time-out and sleeping present first too; ending the program presents
// what was drawn last.
TEST_F(DisplayCore, EveryWaitPresentsFirst) {
    // Each entry goes through a different way into the core, and the same row is drawn before
    // each. The headless display ends the program by throwing, so the test process goes on.
    const std::vector<std::pair<std::string, std::function<void()>>> waits = {
        {"wait with a time-out", [] { backend().wait_input(5); }},
        {"sleep", [] { backend().sleep_ms(5); }},
        {"present now", [] { present_now(); }},
        {"end", [] { EXPECT_THROW(backend().end_program(3), hl::ProgramEnded); }},
    };
    for (const auto& [name, wait] : waits) {
        SCOPED_TRACE(name);
        fill_solid(dc, Rect{0, 40, W, 41}, 0xFF);
        const std::size_t before = hl::presents().size();
        wait();
        // Exactly one more present: the wait shows the row once and does not repeat it when it
        // looks again.
        ASSERT_EQ(hl::presents().size(), before + 1);
        EXPECT_EQ(hl::presents().back().rows.bands[0].first, 40);
    }
}

TEST_F(DisplayCore, NativeWindowsFollowTheLibrarysWindows) {
    const NativeWindow native = native_window(window);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(window_of_native(native), window);
    EXPECT_EQ(any_native_window(), native);
    // Destroying the library window must empty its slot, so that lookups in both directions stop
    // finding the pair.
    destroy_window(window);
    EXPECT_EQ(native_window(window), nullptr);
    EXPECT_EQ(window_of_native(native), 0);
    EXPECT_EQ(any_native_window(), nullptr);
    // Handle 0 and the one just past MAX_WINDOWS lie on either side of the valid range and must
    // give no window rather than index the table.
    EXPECT_EQ(native_window(0), nullptr);
    EXPECT_EQ(native_window(MAX_WINDOWS + 1), nullptr);
}

}  // namespace
