/*
 * Checks the plain text functions first, then starts real child processes and compares the
 * arguments they received. The fixture names an output file in DIRIDODUR_HELPER_OUT; a test
 * launches through run_program or open_folder, and arguments_of_last_program takes the newest
 * headless record, waits for that process and reads the file. All launches of a test share that
 * file, so each successful start has to be read before the next one.
 */
#include "diridodur/graphics/programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diridodur/graphics/command_line.h"
#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/graphics/command_line_internal.h"  // the splitting rule run_program uses
#include "diridodur/graphics/programs_internal.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/process.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The expected numbers are written out instead of using the platform's names, so a changed
// constant fails here too.
TEST(ShowCommand, WordsInAnyCaseAndTheDefault) {
    const struct {
        const char* word;
        std::int32_t command;
    } cases[] = {
        {"HIDDEN", 0},    {"hidden", 0},   {"Minimized", 6}, {"maximized", 3}, {"MAXIMIZED", 3},
        {"normal", 5},    {"NORMAL", 5},   {"nOrMaL", 5},    {"", 1},          {"NORMAL ", 1},
        {"MAXIMISED", 1}, {"HIDE", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(show_command(c.word), c.command);
    }
}

// Quotes group text without ending an argument: a"b c"d is the single argument ab cd, while ""
// standing alone is an empty one. An unclosed quote runs to the end of the line, and a backslash
// does not escape the quote after it.
TEST(CommandLine, SplitsAtBlanksGroupsWithQuotesAndKeepsShellSignsLiteral) {
    const struct {
        const char* line;
        Args args;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"prog", {"prog"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {R"("/opt/my tools/prog" "two words" x)", {"/opt/my tools/prog", "two words", "x"}},
        {R"(prog "" x "")", {"prog", "", "x", ""}},
        {R"(prog a"b c"d)", {"prog", "ab cd"}},
        {R"(prog "unclosed  quote)", {"prog", "unclosed  quote"}},
        {"prog;rm -rf x", {"prog;rm", "-rf", "x"}},
        {"prog $(id) `id` $HOME *.txt a|b>c", {"prog", "$(id)", "`id`", "$HOME", "*.txt", "a|b>c"}},
        {R"(C:\tools\prog.exe \"a)", {R"(C:\tools\prog.exe)", R"(\a)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(split_command_line(c.line), c.args);
    }
}

// A program's own argument arrives in UTF-8 and is used in Windows-1252; one the code
// page cannot hold is refused, with a printable form for the message.
TEST(CommandLine, ArgumentTextIsTheArgumentInTheLibrarysCodePage) {
    struct Case {
        const char* argument;
        bool fits;
        const char* text;
    } cases[] = {
        {"/home/me/plain.bmp", true, "/home/me/plain.bmp"},
        {"/home/me/caf\xC3\xA9 \xE2\x82\xAC.bmp", true, "/home/me/caf\xE9 \x80.bmp"},  // é and the euro sign
        {"", true, ""},
        {"/home/me/snow \xE2\x98\x83.bmp", false, "/home/me/snow ?.bmp"},
        {"/home/me/broken \xC3.bmp", false, "/home/me/broken ?.bmp"},  // not UTF-8 at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // The text is written even on a refusal: "stale" has to give way to the printable form,
        // whereas path_library_text leaves its text unchanged.
        std::string text = "stale";
        EXPECT_EQ(argument_text(c.argument, text), c.fits);
        EXPECT_EQ(text, c.text);
    }
}

// Starts real processes: only the suite's own argument writer, never a shell.
class Programs : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir_ = test_support::scratch_dir("programs");
        out_ = dir_ / "arguments.txt";
        // A file left by an earlier run would otherwise be read as the new program's arguments.
        fs::remove(out_);
        test_support::set_environment("DIRIDODUR_HELPER_OUT", out_.string());
    }
    void TearDown() override {
        test_support::set_environment("DIRIDODUR_HELPER_OUT", "");
        // old_path_ stays empty in tests that never call stand_in_on_path, so PATH is left alone
        // there.
        if (!old_path_.empty()) test_support::set_environment("PATH", old_path_);
    }
    // Waits for the program of the last record and reads what it wrote.
    Args arguments_of_last_program() {
        const auto& programs = hl::started_programs();
        // A pid of 0 or less marks a program that did not start, so there is nothing to wait for.
        // The bracketed texts make this, or a failed exit, readable in the comparison that
        // follows.
        if (programs.empty() || programs.back().pid <= 0) return {"<not started>"};
        int exit_code = -1;
        if (!platform::wait_for_program(programs.back().pid, exit_code) || exit_code != 0) return {"<failed>"};
        Args lines;
        {
            std::ifstream f(out_);
            // Each argument takes one line, the program's own name first; an empty argument comes
            // back as an empty line.
            for (std::string line; std::getline(f, line);) lines.push_back(line);
        }
        fs::remove(out_);  // closed first: Windows removes no open file
        return lines;
    }
    // Puts a folder first on PATH with the argument writer under the name `name`.
    void stand_in_on_path(const std::string& name) {
        const fs::path bin = dir_ / "bin";
        fs::create_directories(bin);
        // create_symlink throws when the name is already taken.
        fs::remove(bin / name);
        fs::create_symlink(DIRIDODUR_ARGUMENT_WRITER, bin / name);
        // Copied into a string before PATH is set, because the text getenv points to may not
        // survive the change.
        old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        test_support::set_environment("PATH", bin.string() + ":" + old_path_);
    }
    fs::path dir_, out_;
    std::string old_path_;
};

TEST_F(Programs, RunProgramStartsTheCommandWithItsArgumentsAndShowCommand) {
    const std::string writer = DIRIDODUR_ARGUMENT_WRITER;
    // The writer's path is quoted so that blanks in it do not split it. Unquoted, $(touch gone)
    // arrives as the two arguments "$(touch" and "gone)"; a shell would have run it and created
    // the file checked for below.
    run_program("\"" + writer + "\" one \"two words\" \"\" ; $(touch gone) `id`", "Maximized");
    ASSERT_EQ(hl::started_programs().size(), 1u);
    EXPECT_EQ(hl::started_programs()[0].show, 3);
    EXPECT_EQ(arguments_of_last_program(), (Args{writer, "one", "two words", "", ";", "$(touch", "gone)", "`id`"}));
    EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(Programs, ShellSignsInTheProgramNameStartNothing) {
    const std::string writer = DIRIDODUR_ARGUMENT_WRITER;
    // The signs touch the writer's path, so they become part of a program name that no file has; a
    // shell would have found the writer in it. The last line has an empty program name followed by
    // an argument.
    for (const std::string& line : {writer + ";true", writer + "$(true)", "`" + writer + "`", std::string("\"\" x")}) {
        SCOPED_TRACE(line);
        run_program(line, "normal");
        ASSERT_FALSE(hl::started_programs().empty());
        // A failed start is still recorded, with pid 0 and the show command it was given.
        EXPECT_EQ(hl::started_programs().back().pid, 0);
        EXPECT_EQ(hl::started_programs().back().show, 5);
    }
    EXPECT_FALSE(fs::exists(out_));
    run_program("", "normal");  // nothing to start
    // An empty line splits into no arguments at all, and even that attempt leaves a record.
    EXPECT_EQ(hl::started_programs().back().argv, Args{});
}

// The library's texts are Windows-1252; the system takes the program's path and every
// argument in its own encoding, as the desktop names them.
TEST_F(Programs, RunProgramHandsTheSystemItsOwnEncoding) {
    const fs::path folder = dir_ / fs::path(u8"caf\u00E9");
#ifdef _WIN32
    const std::string writer = "writer.exe";
#else
    const std::string writer = "writer";
#endif
    fs::create_directories(folder);
    fs::remove(folder / writer);
    fs::copy_file(DIRIDODUR_ARGUMENT_WRITER, folder / writer);
    const std::u8string utf8_folder = folder.u8string();
    std::string library_dir;
    // Stops the test when the scratch folder's path has a character outside the code page, since
    // the command line could not spell it then.
    ASSERT_TRUE(platform::from_desktop_text(std::string(utf8_folder.begin(), utf8_folder.end()), library_dir));
    const std::string program = library_dir + "/" + writer;
    // In Windows-1252 the bytes E9 and 80 are é and the euro sign; the writer must receive them as
    // C3 A9 and E2 82 AC.
    run_program("\"" + program + "\" caf\xE9 \"5 \x80\" plain", "normal");
    EXPECT_EQ(arguments_of_last_program(),
              (Args{platform::to_desktop_text(program), "caf\xC3\xA9", "5 \xE2\x82\xAC", "plain"}));
}

#ifndef _WIN32  // Windows opens folders through its shell, not xdg-open
TEST_F(Programs, OpenFolderHandsThePathToTheDesktopsOpener) {
    // The link makes the argument writer answer to the opener's name, so no file manager opens and
    // each expected list begins with "xdg-open".
    stand_in_on_path("xdg-open");
    const struct {
        std::string path;
        Args args;
    } cases[] = {
        {"/srv/My Pictures", {"xdg-open", "/srv/My Pictures"}},
        {R"(docs\read me.txt)", {"xdg-open", "docs/read me.txt"}},
        {"-help", {"xdg-open", "./-help"}},  // never one of the opener's options
        {"$(id);x", {"xdg-open", "$(id);x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        open_folder(c.path);
        EXPECT_EQ(arguments_of_last_program(), c.args);
    }
    // Unlike the empty command line given to run_program, an empty path does not even leave a
    // record.
    const std::size_t started = hl::started_programs().size();
    open_folder("");
    EXPECT_EQ(hl::started_programs().size(), started);
}
#endif

}  // namespace
}  // namespace diridodur
