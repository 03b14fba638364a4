/*
 * Checks that programs get their arguments unaltered, using a helper that reports what it
 * received, one item per line with its own path first. DIRIDODUR_HELPER_OUT carries the report's
 * path to the helper; with the variable empty, the report is collected by run_for_output instead.
 * A started program is not waited for, so the fixture clears the old report and sets the variable
 * first, and written() then polls for the file.
 */
#include "diridodur/platform/system/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "diridodur/platform/display/backend.h"

namespace diridodur::platform {
namespace {

namespace fs = std::filesystem;

// The helper's path as Windows spells it: the build gives it as the Linux path Wine
// sees under drive Z:.
std::string helper() {
    std::string p = DIRIDODUR_ARGUMENT_WRITER;
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// The lines the helper wrote into `out` once it has ended (it is not waited for).
std::string written(const fs::path& out) {
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::string text;
    // The file can exist before its text is complete, so it is read again until it ends in a
    // newline. After 200 tries 25 ms apart, about 5 s, whatever was read last is returned.
    for (int i = 0; i < 200; ++i) {
        std::ifstream f(out, std::ios::binary);
        std::ostringstream all;
        all << f.rdbuf();
        text = all.str();
        if (!text.empty() && text.back() == '\n') break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return text;
}

struct StartedPrograms : ::testing::Test {
    fs::path out = fs::temp_directory_path() / ("diridodur_args_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    void SetUp() override {
        // A report left by an earlier run would satisfy written() at once.
        fs::remove(out);
        _putenv_s("DIRIDODUR_HELPER_OUT", out.string().c_str());
    }
    void TearDown() override {
        _putenv_s("DIRIDODUR_HELPER_OUT", "");
        fs::remove(out);
        reset_process_state();
    }
};

TEST_F(StartedPrograms, CommandLineGoesToTheProgramAsItIs) {
    // No cmd.exe between: its operators and variables reach the program as text.
    const std::string line = "\"" + helper() + "\" \"two words\" plain %PATH% a&b \"\xc3\xa9t\xc3\xa9\"";
    ASSERT_TRUE(start_command_line(line, {}, 1));
    EXPECT_EQ(written(out), helper() + "\ntwo words\nplain\n%PATH%\na&b\n\xc3\xa9t\xc3\xa9\n");
}

TEST_F(StartedPrograms, ArgumentVectorArrivesUnchanged) {
    // The empty argument must come back as a blank line; quotes and trailing backslashes are what
    // Windows command line quoting treats specially.
    ASSERT_TRUE(start_program({helper(), "a b", "", "say \"hi\"", "ends\\", "C:\\dir\\", "\xc3\xa9"}, 1));
    EXPECT_EQ(written(out), helper() + "\na b\n\nsay \"hi\"\nends\\\nC:\\dir\\\n\xc3\xa9\n");
}

TEST_F(StartedPrograms, MissingProgramIsReportedAsNotStarted) {
    EXPECT_FALSE(start_command_line("diridodur-no-such-program.exe x", {}, 1));
    // An empty vector names no program at all.
    EXPECT_FALSE(start_program({}, 1));
    EXPECT_FALSE(fs::exists(out));
}

TEST(RunForOutput, CollectsWhatTheProgramWritesAndItsExitCode) {
    _putenv_s("DIRIDODUR_HELPER_OUT", "");
    std::string text;
    int code = -1;
    ASSERT_TRUE(run_for_output({helper(), "a b", "$(x)"}, text, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, helper() + "\na b\n$(x)\n");
    // Output beyond the limit of 4 is dropped, yet the run still succeeds: for a helper at
    // Z:\opt\x the text is "Z:\o".
    ASSERT_TRUE(run_for_output({helper(), "0123456789"}, text, code, 4));
    EXPECT_EQ(text, helper().substr(0, 4));
    EXPECT_FALSE(run_for_output({"diridodur-no-such-program.exe"}, text, code));
}

}  // namespace
}  // namespace diridodur::platform
