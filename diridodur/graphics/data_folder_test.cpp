#include "diridodur/graphics/data_folder_internal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "diridodur/platform/system/process.h"
#include "tests/support.h"

namespace diridodur {
namespace {

// The installed layout, under a folder whose name is not ASCII (a user's folder often
// is not): the program in bin, its data in share/<name>.
TEST(DataFolder, IsShareBesideTheProgramsBinFolder) {
    const std::filesystem::path root = test_support::scratch_dir("data_folder") / std::filesystem::path(u8"Programme Ü");
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share" / "hueprobe");
    const std::filesystem::path program = root / "bin" / "hueprobe.exe";
    std::ofstream(program) << "";

    EXPECT_TRUE(std::filesystem::equivalent(installed_data_folder(program, "hueprobe"), root / "share" / "hueprobe"));
    EXPECT_TRUE(installed_data_folder(program, "diridodur-examples").empty()) << "no such data folder";
    EXPECT_TRUE(installed_data_folder(program, "").empty());
    EXPECT_TRUE(installed_data_folder({}, "hueprobe").empty()) << "a program that cannot tell its own file";
    // Data beside the program itself is not the installed layout.
    std::filesystem::create_directories(root / "bin" / "share" / "viewer");
    EXPECT_TRUE(installed_data_folder(program, "viewer").empty());
}

// The running program names its own file: the test program, by the full path.
TEST(DataFolder, TheRunningProgramKnowsItsFile) {
    const std::filesystem::path program = platform::running_program_file();
    EXPECT_EQ(program.stem(), "diridodur_tests");
    EXPECT_TRUE(program.is_absolute()) << program;
    EXPECT_TRUE(std::filesystem::is_regular_file(program)) << program;
}

}  // namespace
}  // namespace diridodur
