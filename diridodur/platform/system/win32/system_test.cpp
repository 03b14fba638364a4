/*
 * Runs the Windows folder, text and machine functions against the real system. Names are given as
 * Windows-1252 bytes and checked through std::filesystem, which sees the wide names. The folder
 * test moves the working folder of the whole process, so it remembers the old one and returns
 * there before it cleans up.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "diridodur/platform/text/code_page.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/machine_facts.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/system/system_directory.h"
#include "diridodur/platform/system/win32/wide_text.h"

namespace diridodur::platform {
namespace {

namespace fs = std::filesystem;

TEST(Win32Folders, WorkingFolderWithANameOutsideAscii) {
    const fs::path before = fs::current_path();
    const fs::path base = fs::temp_directory_path() / "diridodur_folders";
    fs::remove_all(base);
    const std::string library_name = "M\xfcller \x80";  // "Müller €" in the library's code page
    const fs::path folder = base / win32::library_to_wide(library_name);
    fs::create_directories(folder);
    std::ofstream(folder / L"\u00e9t\u00e9.txt") << "x";

    // The temporary folder's own path must fit the code page too, or the test stops here.
    std::string base_text;
    ASSERT_TRUE(win32::wide_to_library(base.wstring(), base_text));
    ASSERT_TRUE(set_current_directory(base_text + "\\" + library_name));
    EXPECT_EQ(current_directory(), base_text + "\\" + library_name);
    // Finding the file proves that the intended folder was entered; equal strings alone would not
    // show that.
    EXPECT_TRUE(fs::exists(fs::current_path() / L"\u00e9t\u00e9.txt"));

    // A folder the code page has no name for: the working folder is still usable as ".".
    const fs::path foreign = base / L"\u0101\u4e2d";
    fs::create_directories(foreign);
    fs::current_path(foreign);
    EXPECT_EQ(current_directory(), ".");
    // Windows does not remove a folder that is a process's working folder, so this comes before
    // remove_all.
    fs::current_path(before);
    EXPECT_FALSE(set_current_directory(base_text + "\\no such folder"));
    fs::remove_all(base);
}

TEST(Win32Text, CodePageConversionsRefuseWhatDoesNotFit) {
    // Byte 0x80 becomes U+20AC, while 0xE9 and 0xFF keep their numbers.
    EXPECT_EQ(win32::library_to_wide("a\x80\xe9\xff"), L"a\u20ac\u00e9\u00ff");
    std::string text = "kept";
    EXPECT_FALSE(win32::wide_to_library(L"\u0101", text));  // no best fit to "a"
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(win32::wide_to_library(L"\u20acx", text));
    EXPECT_EQ(text, "\x80x");
    std::wstring wide;
    // A lead byte without its continuation byte is malformed.
    EXPECT_FALSE(win32::utf8_to_wide("\xc3", wide));
    EXPECT_EQ(byte_to_unicode(ANSI_CHARSET, 0x80), U'\u20ac');
    EXPECT_EQ(byte_to_unicode(ANSI_CHARSET, 0x81), UNDEFINED_CHAR);  // a hole of the code page
    EXPECT_EQ(byte_to_unicode(RUSSIAN_CHARSET, 0xC0), U'\u0410');
    EXPECT_EQ(byte_to_unicode(GREEK_CHARSET, 0xC1), U'\u0391');
    // The same byte that is U+0391 in the Greek set keeps its own number in the symbol set.
    EXPECT_EQ(byte_to_unicode(SYMBOL_CHARSET, 0xC1), U'\u00c1');
}

TEST(Win32System, SystemFolderAndMachineFacts) {
    std::string dir = system_directory();
    for (char& c : dir) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Guards the subtraction below: for the fallback "." the size minus 8 would wrap around and
    // substr would throw.
    ASSERT_GE(dir.size(), 8u);
    EXPECT_EQ(dir.substr(dir.size() - 8), "system32");
    EXPECT_TRUE(fs::is_directory(fs::path(win32::library_to_wide(system_directory()))));
    EXPECT_TRUE(slow_machine() == 0 || slow_machine() == 1);
    EXPECT_TRUE(clean_boot() >= 0 && clean_boot() <= 2);
}

}  // namespace
}  // namespace diridodur::platform
