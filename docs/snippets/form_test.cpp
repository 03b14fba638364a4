/*
 * Plays a scripted visit to the greeter: typing, clicks and value checks are queued first, and
 * run_app then carries them out against form::run.
 */
#include <gtest/gtest.h>

#include <diridodur/testing.h>

#include <filesystem>

#include "docs/snippets/form.h"

namespace dt = diridodur::testing;

class Greeter : public ::testing::Test {
protected:
    // The greeter loads its skin from Resources/ below the working directory.
    void SetUp() override { std::filesystem::current_path(GREETER_DATA_FOLDER); }
    void TearDown() override { std::filesystem::current_path(start_); }
    // Initialised when the fixture is constructed, before SetUp changes the directory, so TearDown
    // can return to it.
    const std::filesystem::path start_ = std::filesystem::current_path();
};

TEST_F(Greeter, ShoutsTheNameWhenAskedTo) {
    dt::start_scenario();
    dt::type_into("name", "ada");
    dt::click("loud");
    dt::expect_value("loud", "3");
    dt::click("greet");
    dt::wait(100);
    dt::expect_value("answer", "HELLO, ada!");
    // Ends the loop in form::run, which then returns the 0 checked below.
    dt::click("exit");
    const dt::RunResult result = dt::run_app(form::run);
    EXPECT_TRUE(result.ok()) << result.report();
    EXPECT_EQ(result.exit_code, 0);
}
