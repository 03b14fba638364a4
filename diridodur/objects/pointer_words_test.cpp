/*
 * Checks pointer_file under two base directories: one set by hand, which fixes the expected paths,
 * and the working directory that reset_objects stores. The first test needs no window; the second
 * opens one through its headless fixture before the reset.
 */
#include "diridodur/objects/pointer_words.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"  // a base directory of the test's choosing
#include "diridodur/graphics/main_window.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

TEST(PointerWords, EachWordNamesItsFileUnderTheBaseDirectory) {
    // Given without a final separator; the expected paths have one before "Resources" all the
    // same.
    set_base_directory("/opt/tool");
    struct Case {
        const char* word;
        const char* file;
    };
    const Case cases[] = {
        {"ARROW", "Arrow.cur"},   {"normal", "Arrow.cur"},    {"Arrow", "Arrow.cur"},  {"wait", "Wait.cur"},
        {"FORWARD", "Forward.cur"}, {"Right", "Right.cur"},   {"left", "Left.cur"},    {"DOWN", "Down.cur"},
        {"up", "Up.cur"},         {"SELECT", "Select.cur"},   {"type", "Type.cur"},    {"Magnify", "Magnify.cur"},
        {"USE", "Use.cur"},       {"pick", "Pick.cur"},       {"RING", "Ring.cur"},
    };
    const std::string sep(1, PATH_SEPARATOR);
    for (const Case& c : cases)
        EXPECT_EQ(pointer_file(c.word), "/opt/tool" + sep + "Resources" + sep + "Pointers" + sep + c.file) << c.word;
    // Whole words only: a space at either end or an added letter gives the empty text, not the
    // nearest word.
    for (const char* word : {"HAND", "", "WAIT ", " WAIT", "ARROWS", "Resources"}) EXPECT_EQ(pointer_file(word), "") << word;
    EXPECT_EQ(pointer_file(std::string(10000, 'W')), "");
}

class PointerWordsAfterReset : public test_support::HeadlessTest {};

TEST_F(PointerWordsAfterReset, TheBaseDirectoryIsTheWorkingDirectoryOfTheReset) {
    ASSERT_TRUE(open_main_window("pointers", 100, 100, 0));
    reset_objects(0);
    std::string cwd = platform::current_directory();
    const std::string sep(1, PATH_SEPARATOR);
    // A root directory already ends in the separator, and a second one would spoil the expected
    // path.
    if (cwd.back() != PATH_SEPARATOR) cwd += sep;
    EXPECT_EQ(pointer_file("WAIT"), cwd + "Resources" + sep + "Pointers" + sep + "Wait.cur");
}

}  // namespace
}  // namespace diridodur
