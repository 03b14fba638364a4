/*
 * Runs a program's main function against a script of numbered steps and turns whatever goes wrong
 * into text. start_scenario clears the shared state, at_this_point then adds steps, and run_app
 * comes last, since the steps fire only while the program is running. Steps, progress and failures
 * all live in one file-wide state, so one scenario exists at a time.
 */
#include "diridodur/testing/scenario.h"

#include <cstddef>
#include <exception>
#include <stdexcept>

#include "diridodur/objects/library_reset.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/testing/by_name.h"
#include "diridodur/testing/by_name_internal.h"  // its reset, before each scenario

namespace diridodur::testing {
namespace {

// Thrown by stop(): the script cannot go on, so the program is taken out of its wait.
struct ScriptStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScenarioState {
    std::vector<std::string> steps;  // what each step is, in script order
    std::size_t reached = 0;         // how many steps the program has reached
    std::vector<std::string> failures;
};
ScenarioState ss;

// Numbers count from 1, so step 2 reads steps[1]; 0 means that nothing has been reached yet.
std::string step_label(std::size_t number) {
    if (number == 0 || number > ss.steps.size()) return "before the first step";
    return "step " + std::to_string(number) + " of " + std::to_string(ss.steps.size()) + " (" + ss.steps[number - 1] + ")";
}

std::string where_the_script_stood() {
    if (ss.reached == 0) return "no step was reached";
    return "the last step reached was " + step_label(ss.reached);
}

}  // namespace

std::string RunResult::report() const {
    std::string text;
    for (const std::string& f : failures) text += f + "\n";
    // run_app records a failure for each exception it catches, so this line serves a result that
    // never went through a run.
    if (!ended && failures.empty()) text += "the program did not end\n";
    return text;
}

void start_scenario(std::int32_t screen_width, std::int32_t screen_height) {
    reset_library();
    platform::headless::install(screen_width, screen_height);
    ss = ScenarioState{};
    reset_by_name_state();
}

void at_this_point(const std::string& what, std::function<void()> step) {
    ss.steps.push_back(what);
    // Taken after the push, so the first step is number 1 and `reached` doubles as a count.
    const std::size_t number = ss.steps.size();
    platform::headless::run_when_reached([number, step = std::move(step)] {
        // Set before the step runs, so that a fail() or stop() inside it carries this step's own
        // label. An empty `step` still counts as reached.
        ss.reached = number;
        if (step) step();
    });
}

void fail(const std::string& message) { ss.failures.push_back(step_label(ss.reached) + ": " + message); }

void stop(const std::string& message) { throw ScriptStopped(step_label(ss.reached) + ": " + message); }

RunResult run_app(const std::function<int()>& app_main) {
    namespace hl = platform::headless;
    RunResult r;
    try {
        r.exit_code = app_main();
        r.ended = true;
    } catch (const hl::ProgramEnded& e) {
        r.exit_code = e.exit_code;
        r.ended = true;
    } catch (const hl::ScenarioExhausted& e) {
        fail(std::string("the program waits for input the script does not give (") + e.what() + "); " +
             where_the_script_stood());
    } catch (const ScriptStopped& e) {
        // stop() has already put the step label on the message; fail() would add it a second time.
        // This handler must stay ahead of the std::exception one, which would also match.
        ss.failures.push_back(e.what());
    } catch (const std::exception& e) {
        fail(std::string("the program threw: ") + e.what());
    }
    // A run cut short already has its reason recorded. With 1 of 3 steps reached, the label names
    // step 2, the first one missed.
    if (r.ended && ss.reached < ss.steps.size())
        ss.failures.push_back("the program ended with exit code " + std::to_string(r.exit_code) +
                              " before the script reached " + step_label(ss.reached + 1));
    r.failures = ss.failures;
    return r;
}

}  // namespace diridodur::testing
