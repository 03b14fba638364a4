/*
 * Runs a real helper program and judges run_for_output by what comes back through the pipe.
 * Children inherit this process's environment, so each test first unsets DIRIDODUR_HELPER_OUT.
 */
#include "diridodur/platform/system/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <sstream>

namespace diridodur::platform {
namespace {

TEST(RunForOutput, CollectsWhatTheProgramWritesAndItsExitCode) {
    unsetenv("DIRIDODUR_HELPER_OUT");
    std::string out;
    int code = -1;
    // No shell stands in between, so "$(x)" arrives unexpanded and the empty argument still gets
    // its own line.
    ASSERT_TRUE(run_for_output({DIRIDODUR_ARGUMENT_WRITER, "a b", "", "$(x)"}, out, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, std::string(DIRIDODUR_ARGUMENT_WRITER) + "\na b\n\n$(x)\n");

    ASSERT_TRUE(run_for_output({DIRIDODUR_ARGUMENT_WRITER, "0123456789"}, out, code, 4));
    EXPECT_EQ(out, std::string(DIRIDODUR_ARGUMENT_WRITER).substr(0, 4));  // the rest is read and dropped

    // A program that cannot be found fails at the spawn; an empty argument list is refused before
    // it.
    EXPECT_FALSE(run_for_output({"diridodur-no-such-program"}, out, code));
    EXPECT_FALSE(run_for_output({}, out, code));
}

TEST(RunForOutput, GivesTheProgramNoDescriptorOfOursButTheStandardThree) {
    unsetenv("DIRIDODUR_HELPER_OUT");
    const int fd = open("/dev/null", O_RDONLY);  // without close-on-exec, as libraries sometimes leave them
    ASSERT_GE(fd, 0);
    std::string out;
    int code = -1;
    ASSERT_TRUE(run_for_output({DIRIDODUR_ARGUMENT_WRITER, "--descriptors"}, out, code));
    close(fd);
    EXPECT_EQ(code, 0);
    std::istringstream lines(out);
    int count = 0;
    // Each line must be a descriptor number, since stoi throws on anything else.
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LT(std::stoi(line), 3) << out;
    EXPECT_GE(count, 1);  // at least its stdout, the pipe
}

}  // namespace
}  // namespace diridodur::platform
