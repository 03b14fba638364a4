// The guide's first program, built from the very file the guide shows, runs headless:
// it shows its greeting and ends with exit code 0 when Exit is clicked.

#include <gtest/gtest.h>

#include "diridodur/testing.h"

int docs_first_program_main();

namespace {

namespace dt = diridodur::testing;

TEST(FirstProgram, ShowsTheGreetingAndExitEndsIt) {
    dt::start_scenario();
    dt::wait(100);
    dt::expect_value("greeting", "Hello, world!");
    dt::expect_value("exit", "1");
    dt::click("exit");
    const dt::RunResult result = dt::run_app(docs_first_program_main);
    EXPECT_TRUE(result.ok()) << result.report();
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(diridodur::main_window_open());
}

TEST(FirstProgram, ClosingTheWindowEndsIt) {
    dt::start_scenario();
    dt::wait(100);
    dt::close_window();
    const dt::RunResult result = dt::run_app(docs_first_program_main);
    EXPECT_TRUE(result.ok()) << result.report();
    EXPECT_EQ(diridodur::object_value("exit"), "1");
}

}  // namespace
