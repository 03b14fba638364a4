/*
 * Runs the codec check against a scratch library folder and the headless platform, which records
 * message boxes and started programs. The fixture makes sure the codec is absent, so a test that
 * wants it present writes the file itself. An answer has to be queued before the check runs,
 * because the check asks and goes on within one call. The "yes" test really starts a helper
 * program in the installer's place and reads back what it was given. The last test looks at the
 * real system directory instead.
 */
#include "diridodur/graphics/sound_codec.h"

#include <gtest/gtest.h>

#include <cctype>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/graphics/base_directory_internal.h"  // a base directory of the test's own
#include "diridodur/graphics/sound_codec_internal.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system_directory.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
namespace fs = std::filesystem;

class SoundCodec : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        libs_ = test_support::scratch_dir("codec") / "lib";
        base_ = test_support::scratch_dir("codec") / "program folder";  // a blank in the base directory
        fs::create_directories(libs_);
        fs::create_directories(base_ / "Resources");
        // A codec file left by another test or an earlier run would make the check return before
        // it asks.
        fs::remove(libs_ / "L3codeca.acm");
        set_base_directory(base_.string());
    }
    fs::path libs_, base_;
};

TEST_F(SoundCodec, PresentCodecAsksNothing) {
    std::ofstream(libs_ / "L3codeca.acm") << "codec";
    check_sound_codec_in(libs_.string());
    EXPECT_TRUE(hl::message_boxes().empty());
    EXPECT_TRUE(hl::started_programs().empty());
}

TEST_F(SoundCodec, MissingCodecAnsweredNoStartsNothing) {
    hl::answer_message_box(7);  // No
    check_sound_codec_in(libs_.string());
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    const auto& box = hl::message_boxes()[0];
    EXPECT_EQ(box.text, "Whould you like to install the Advanced Fraunhofer codec to be able to hear music");
    EXPECT_EQ(box.caption, "Your computer doesn`t have a required sound codec");
    // 0x24 is the question-mark icon, 0x20, together with the Yes/No buttons, 0x04.
    EXPECT_EQ(box.style, 0x24u);
    EXPECT_TRUE(hl::started_programs().empty());
}

// The installer's path is one argument whatever the base folder's name: blanks, a
// double quote (which must not split it into another program) and a character outside
// ASCII (which the system gets in its own encoding).
TEST_F(SoundCodec, MissingCodecAnsweredYesStartsTheInstaller) {
    const struct {
        const char* folder;   // as the desktop names it
        const char* library;  // as the library's texts hold it
    } cases[] = {
        {"program folder", "program folder"},
#ifndef _WIN32  // Windows' file names hold no double quote
        {"quote\" here", "quote\" here"},
#endif
        {"caf\xC3\xA9", "caf\xE9"},
    };
    const std::string sep(1, PATH_SEPARATOR);
    const fs::path scratch = base_.parent_path();
    const std::u8string utf8_scratch = scratch.u8string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Built from char8_t, the path is taken as UTF-8 whatever the locale; a plain char string
        // would be read in the system's narrow encoding on Windows.
        const fs::path base = scratch / fs::path(std::u8string(c.folder, c.folder + std::strlen(c.folder)));
        std::string library_base;
        ASSERT_TRUE(platform::from_desktop_text(std::string(utf8_scratch.begin(), utf8_scratch.end()), library_base));
        // The library gets its own one-byte text: the accented letter is the single byte 0xE9
        // here, while the desktop name spells it with two.
        set_base_directory(library_base + sep + c.library);
        // The suite's argument writer stands in for the installer, so the start is real.
        fs::create_directories(base / "Resources");
        const fs::path installer = base / "Resources" / "l3codecx.exe";
        fs::remove(installer);
        fs::copy_file(DIRIDODUR_ARGUMENT_WRITER, installer);
        const std::string installer_name =
            platform::to_desktop_text(library_base + sep + c.library + sep + "Resources" + sep + "l3codecx.exe");
        const fs::path out = base / "started.txt";
        fs::remove(out);
        const std::u8string utf8_out = out.u8string();
        // Set before the check, since the helper takes its environment at the start.
        test_support::set_environment("DIRIDODUR_HELPER_OUT", std::string(utf8_out.begin(), utf8_out.end()));
        const std::size_t started = hl::started_programs().size();
        hl::answer_message_box(6);  // Yes
        check_sound_codec_in(libs_.string());
        test_support::set_environment("DIRIDODUR_HELPER_OUT", "");
        ASSERT_EQ(hl::started_programs().size(), started + 1);
        const auto& p = hl::started_programs().back();
        EXPECT_EQ(p.argv, std::vector<std::string>{installer_name});
        EXPECT_EQ(p.show, 5);
        EXPECT_GT(p.pid, 0);
        // EXPECT_GT does not stop the test, and waiting needs a real process number.
        if (p.pid <= 0) continue;
        int exit_code = -1;
        // The check returns without waiting for the installer, so the file is read after the
        // program has ended.
        ASSERT_TRUE(platform::wait_for_program(p.pid, exit_code));
        EXPECT_EQ(exit_code, 0);
        std::string first;
        std::getline(std::ifstream(out), first);
        EXPECT_EQ(first, installer_name);
    }
}

TEST(SystemDirectory, IsWhereTheCLibraryLives) {
    const fs::path dir = platform::system_directory();
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
#ifdef _WIN32
    const std::string libc = "kernel32.dll";  // what every Windows program loads first
#else
    const std::string libc = "libc.so";
#endif
    bool has_libc = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // tolower is undefined for negative values other than EOF, hence the cast.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // rfind from position 0 is a prefix test: "libc.so.6" counts, "mylibc.so" does not.
        has_libc = has_libc || name.rfind(libc, 0) == 0;
    }
    EXPECT_TRUE(has_libc) << dir;
}

}  // namespace
}  // namespace diridodur
