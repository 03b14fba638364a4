#pragma once
// A scripted run of a program built on the library: a fresh headless desktop, the
// program's own main function run on it, and what went wrong reported as text instead
// of a hang or a crash.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace diridodur::testing {

// What a run gave: the exit code when the program ended, and every failed check and
// every reason the script could not go on, in the order they happened.
struct RunResult {
    bool ended = false;  // the program returned or ended itself
    int exit_code = -1;
    std::vector<std::string> failures;
    bool ok() const { return ended && failures.empty(); }
    // The failures, one a line; "" when there are none.
    std::string report() const;
};

// Puts the whole library back to program start, installs the headless display on a
// screen of this size and forgets the previous script and its results.
void start_scenario(std::int32_t screen_width = 1024, std::int32_t screen_height = 768);

// Runs the program's main function (after its display is chosen) against the script.
// The run fails, with the step the script had reached, when the program waits for
// input the script does not give, keeps polling long after it ran out, ends before the
// script is used up, or throws.
RunResult run_app(const std::function<int()>& app_main);

// A step of the script of one's own: `step` runs when the program reaches it, and may
// script further actions (platform/display/headless/headless.h), which happen next, and call
// fail(). `what` names the step in reports.
void at_this_point(const std::string& what, std::function<void()> step);

// Records a failure of the current step; the script goes on.
void fail(const std::string& message);
// Records a failure and ends the run at once: the script cannot go on.
[[noreturn]] void stop(const std::string& message);

}  // namespace diridodur::testing
